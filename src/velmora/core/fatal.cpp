#include "core/fatal.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "xbase/error.hpp"
#include "xbase/exports.hpp"

namespace velmora {

xb::Value fatal_error_object(std::string_view message) {
  xb::ErrorInfo e;
  e.subsystem = "QVERROR";
  e.sub_code = 0;
  e.severity = xb::ES_CATASTROPHIC;
  e.description = std::string(message);
  return xb::make_error_object(e);
}

xb::Value fatal_error(std::string_view message, bool add_text) {
  std::string text(message);
  if (add_text) text += " Program terminated.";
  xb::Value error = fatal_error_object(text);
  return xb::eval_value(xb::error_block(), xb::Args(&error, 1));
}

xb::Value native_argument_error(int sub_code, std::string_view operation, xb::Value arguments) {
  xb::ErrorInfo e;
  e.subsystem = "BASE";
  e.gen_code = xb::EG_ARG;
  e.sub_code = sub_code;
  e.severity = xb::ES_ERROR;
  e.can_substitute = true;
  e.description = sub_code == 0 ? "Velmora Err." : "Velmora Error";
  e.operation = std::string(operation);
  e.args = std::move(arguments);
  return xb::raise(e).value;
}

namespace {
const char* charset_name() { return "ANSI"; }
}  // namespace

std::string velmora_version(int part) {
  part = std::clamp(part, 0, 2);
  if (part == 2) return "Velmora";
  if (part == 1) return "Velmora 24.01";
  return fmt::format("Velmora 24.01 ({}-bit) {}", sizeof(void*) * 8, charset_name());
}

namespace {
xb::Value msg_velmora_error(xb::Args args) {
  const bool add_text = args.count() < 2 || args[1].is_nil() || args[1].as_bool();
  return fatal_error(args[0].as_string(), add_text);
}
xb::Value qvl_generror(std::string_view message) { return fatal_error_object(message); }
std::string version_export(int part) { return velmora_version(part); }
}  // namespace

const xb::Exports fatal_exports{
    xb::raw("MSGVELMORAERROR", msg_velmora_error),
    xb::function<qvl_generror>("QVL_GENERROR"),
    xb::function<version_export>("VELMORAVERSION"),
    xb::function<charset_name>("QVL_CHARSETNAME"),
};

}  // namespace velmora
