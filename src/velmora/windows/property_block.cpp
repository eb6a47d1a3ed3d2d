#include "windows/property_block.hpp"

#include <cstdint>
#include <cstring>
#include <limits>

#include "xbase/dates.hpp"

namespace velmora {
namespace {

template <class T>
void append_bytes(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

std::string block(char type, std::string_view data) {
  std::string out(1, type);
  append_bytes(out, static_cast<std::uint32_t>(data.size()));
  out += data;
  return out;
}

template <class T>
std::string scalar_block(char type, T value) {
  std::string data;
  append_bytes(data, value);
  return block(type, data);
}

template <class T>
T read_scalar(std::string_view data) {
  T value{};
  std::memcpy(&value, data.data(), sizeof(T));
  return value;
}

}  // namespace

std::optional<std::string> encode_property_block(const xb::Value& value) {
  switch (value.type()) {
    case xb::Type::String: return block('C', value.as_string());
    case xb::Type::Logical:
      return scalar_block('L', static_cast<std::int32_t>(value.as_bool() ? 1 : 0));
    case xb::Type::Date: {
      std::string digits = xb::dtos(value.as_date());
      digits.push_back('\0');
      return block('D', digits);
    }
    case xb::Type::Number: {
      const std::int64_t i = value.as_int();
      if (value.is_integer() && i >= std::numeric_limits<std::int32_t>::min() &&
          i <= std::numeric_limits<std::int32_t>::max())
        return scalar_block('I', static_cast<std::int32_t>(i));
      return scalar_block('F', value.as_double());
    }
    default: return std::nullopt;
  }
}

xb::Value decode_property_block(std::string_view b) {
  if (b.size() < 5) return {};
  const auto length = read_scalar<std::uint32_t>(b.substr(1, 4));
  if (b.size() - 5 < length) return {};
  const std::string_view data = b.substr(5, length);
  switch (b[0]) {
    case 'C': return xb::Value(data);
    case 'L': return data.size() >= 4 && read_scalar<std::int32_t>(data) != 0;
    case 'D': return data.size() >= 8 ? xb::Value(xb::stod(data.substr(0, 8))) : xb::Value();
    case 'I': return data.size() >= 4 ? xb::Value(read_scalar<std::int32_t>(data)) : xb::Value();
    case 'F': return data.size() >= 8 ? xb::Value(read_scalar<double>(data)) : xb::Value();
    default: return {};
  }
}

}  // namespace velmora
