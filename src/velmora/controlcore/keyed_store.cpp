// Keyed stores: TQvlData (a hash of named values, upper-case keys on request), TKeyData (the
// same tied to an owner object, whose blocks get the owner first), TThrData (TKeyData's
// interface with the single method SGD through which a threaded program would pass) and
// TWmEData (message numbers to blocks run with This on their owner). An unknown message reads
// or writes the key of its name.
#include "controlcore/keyed_store.hpp"

#include <string>

#include "controlcore/control_access.hpp"
#include "core/names_list.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/class.hpp"
#include "xbase/exports.hpp"
#include "xbase/hash.hpp"
#include "xbase/json.hpp"
#include "xbase/object.hpp"
#include "xbase/symbols.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

xb::Value new_hash() { return xb::Value::hash(); }

// Whatever the variable holds, the caller gets a hash: another type is replaced by an empty one
// first. The class must declare the variable, since the pointer is not tested. The reference
// belongs to the current hash, so it must not be used once AKEY has been assigned another.
xb::HashData& store_of(const xb::Value& self, const char* data = "AKEY") {
  xb::Value* v = xb::instance_variable(self, data);
  if (!v->is_hash()) *v = xb::Value::hash();
  return *v->hash_data();
}

// A class without LUPP, such as TKeyData, yields a null pointer here and uses its keys as given.
bool upper_keys(const xb::Value& self) {
  const xb::Value* v = xb::instance_variable(self, "LUPP");
  return v && v->as_bool();
}

// Reads and writes must both pass their key through this, or a value stored under "COLOR" would
// not be found as "Color" in an upper-case store. Keys that are not strings stay unchanged.
xb::Value key_as_used(const xb::Value& self, const xb::Value& key) {
  return upper_keys(self) && key.is_string() ? xb::Value(xb::upper(key.as_string())) : key;
}

xb::Value keys_of(xb::HashData& h) {
  xb::Array keys;
  for (std::size_t i = 0; i < h.size(); ++i) keys.push_back(h.entry(i).first);
  return keys;
}

xb::Value values_of(xb::HashData& h) {
  xb::Array values;
  for (std::size_t i = 0; i < h.size(); ++i) values.push_back(h.entry(i).second);
  return values;
}

// The case matching is copied before the entries: were the copy to ignore case while filling, keys
// that differ only in case would fall together.
xb::Value clone_of(xb::HashData& h) {
  xb::Value copy = xb::Value::hash();
  copy.hash_data()->set_case_match(h.case_match());
  for (std::size_t i = 0; i < h.size(); ++i)
    copy.hash_data()->set(h.entry(i).first, h.entry(i).second);
  return copy;
}

// Gives {key, value} pairs, the reverse of the {value, key, position} that eval_all returns.
xb::Value get_all(xb::HashData& h, bool values_only) {
  if (values_only) return values_of(h);
  xb::Array pairs;
  for (std::size_t i = 0; i < h.size(); ++i)
    pairs.push_back(xb::Array{h.entry(i).first, h.entry(i).second});
  return pairs;
}

// A block is run for every entry and the result is nil; .T. gives the plain values; anything else
// gives an array of triples.
xb::Value eval_all(xb::HashData& h, const xb::Value& how) {
  if (how.is_block()) {
    const xb::Block block = *xb::Block::of(how);
    // The size is read again on each pass, so the loop still ends properly if the block adds or
    // deletes entries; a deletion does move the later entries to lower positions.
    for (std::size_t i = 0; i < h.size(); ++i) {
      const auto& entry = h.entry(i);
      // The block receives value, key and position, the position counted from 1.
      block(entry.second, entry.first, static_cast<long long>(i + 1));
    }
    return {};
  }
  if (how.is_logical() && how.as_bool()) return values_of(h);
  xb::Array all;
  for (std::size_t i = 0; i < h.size(); ++i)
    all.push_back(xb::Array{h.entry(i).second, h.entry(i).first, static_cast<long long>(i + 1)});
  return all;
}

// TQvlData Set: nothing, a hash (merged with .T.), two arrays of keys and values, one array of
// pairs, or a key and its value.
void set_values(const xb::Value& self, xb::HashData& h, xb::Args a) {
  if (a.count() == 0) return;
  if (a[0].is_hash()) {
    xb::HashData& given = *a[0].hash_data();
    // Only the merge passes each key through key_as_used. Without .T. the given hash takes the
    // store's place with its keys as they stand, and h then refers to the former hash, which is
    // why the function returns without touching it again.
    if (a[1].is_logical() && a[1].as_bool()) {
      for (std::size_t i = 0; i < given.size(); ++i)
        h.set(key_as_used(self, given.entry(i).first), given.entry(i).second);
    } else {
      *xb::instance_variable(self, "AKEY") = a[0];
    }
    return;
  }
  auto keys = xb::Array::of(a[0]);
  if (keys && a[1].is_array()) {
    auto values = xb::Array::of(a[1]);
    // The values decide how many entries are set, and a nil key is replaced by its position: keys
    // {"A", nil} with values {10, 20} store 10 under "A" and 20 under the number 2.
    for (std::size_t i = 1; i <= values->size(); ++i) {
      const xb::Value key =
          keys->item(i).is_nil() ? xb::Value(static_cast<long long>(i)) : keys->item(i);
      h.set(key_as_used(self, key), values->item(i));
    }
    return;
  }
  if (keys) {
    // Elements that are not arrays of at least two items are skipped.
    for (const xb::Value& pair : *keys)
      if (auto p = xb::Array::of(pair); p && p->size() >= 2)
        h.set(key_as_used(self, p->item(1)), p->item(2));
    return;
  }
  h.set(key_as_used(self, a[0]), a[1]);
}

// Without arguments the hash itself is returned, which TIniData's WRITE relies on to walk a
// section. For a missing key the second argument serves as the default.
xb::Value get_value_of(const xb::Value& self, xb::HashData& h, xb::Args a) {
  if (a.count() == 0) return *xb::instance_variable(self, "AKEY");
  const xb::Value* v = h.get(key_as_used(self, a[0]));
  return v ? *v : a[1];
}

// Positions count from 1, which leaves 0 free to mean that the key is missing.
long long position_of(const xb::Value& self, xb::HashData& h, const xb::Value& key) {
  const std::size_t pos = h.find(key_as_used(self, key));
  return pos == xb::HashData::npos ? 0 : static_cast<long long>(pos + 1);
}

// A message without argument reads its key; an assignment writes the key of its name.
xb::Value unknown_key(const xb::Value& self, std::string_view message, xb::Args a) {
  // Reached only for names the class does not define, so a key called "LEN" has to be read with
  // GET. A missing key reads as nil instead of raising an error.
  xb::HashData& h = store_of(self);
  if (a.count() == 0) {
    const xb::Value* v = h.get(key_as_used(self, xb::Value(message)));
    return v ? *v : xb::Value{};
  }
  // An assignment arrives as the name with a leading underscore and one argument: setting Color to
  // 5 comes as "_COLOR" with 5 and is stored under "COLOR". The value is returned, as an
  // assignment is an expression.
  if (a.count() == 1 && !message.empty() && message.front() == '_') {
    h.set(key_as_used(self, xb::Value(message.substr(1))), a[0]);
    return a[0];
  }
  // What is neither a read nor an assignment, such as a call with two arguments, gets the ordinary
  // treatment of an unknown message.
  return xb::unknown_message(self, message, a);
}

// Sum: numbers add, arrays of the same length add element by element.
void sum_into(const xb::Value& self, xb::HashData& h, const xb::Value& key,
              const xb::Value& value) {
  const xb::Value k = key_as_used(self, key);
  // Points into the hash, so it is used only before the key is set.
  xb::Value* current = h.get(k);
  // A number is added to a number already there; if the key is missing or holds another type, the
  // new number replaces it. The sum is made in floating point.
  if (value.is_number()) {
    h.set(k, current && current->is_number() ? xb::Value(current->as_double() + value.as_double())
                                             : value);
    return;
  }
  auto add = xb::Array::of(value);
  // A value that is neither number nor array leaves the store unchanged.
  if (!add) return;
  auto now = current ? xb::Array::of(*current) : std::nullopt;
  // With no array there yet, or one of another length, the new array is stored whole instead of
  // being added.
  if (!now || now->size() != add->size()) {
    h.set(k, value);
    return;
  }
  // The sum goes into a new array, so the array stored before is not altered for anyone else who
  // holds it. Where either element is not a number the new one wins: {1, "a", 3} and {2, "b", 4}
  // give {3, "b", 7}.
  xb::Array result;
  for (std::size_t i = 1; i <= add->size(); ++i) {
    const xb::Value& x = now->item(i);
    const xb::Value& y = add->item(i);
    result.push_back(x.is_number() && y.is_number() ? xb::Value(x.as_double() + y.as_double()) : y);
  }
  h.set(k, result);
}

// Works both ways: a string is decoded into the store and self is returned, while any other
// argument, nil included, returns the store encoded as JSON.
xb::Value json(const xb::Value& self, xb::HashData& h, const xb::Value& arg) {
  if (arg.is_string()) {
    const std::string_view text = arg.as_string();
    // Only the part from the first "{" to the last "}" is decoded, so text around the object is
    // ignored. If there is no such part, or it does not decode to a hash, the store keeps its
    // contents.
    const auto open = text.find('{');
    const auto close = text.rfind('}');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open)
      if (auto decoded = xb::json_decode(text.substr(open, close - open + 1));
          decoded && decoded->value.is_hash())
        *xb::instance_variable(self, "AKEY") = decoded->value;
    return self;
  }
  return xb::json_encode(clone_of(h), xb::is_empty(arg) ? 0 : 2);
}

}  // namespace

// Also the parent of TIniData, and the class of the section stores it creates. The static
// reference means the class is built once, on the first call.
const xb::Class& qvl_data_class() {
  static const xb::Class& c =
      xb::ClassBuilder("TQVLDATA")
          .data("LUPP", false, xb::Scope::Protected)
          .data("AKEY", new_hash, xb::Scope::Protected)
          .data("CARGO")
          .method("NEW",
                  [](const xb::Value& self, xb::Args a) {
                    *xb::instance_variable(self, "LUPP") = !xb::is_empty(a[0]);
                    return self;
                  })
          .method("SET",
                  [](const xb::Value& self, xb::Args a) {
                    set_values(self, store_of(self), a);
                    return self;
                  })
          .method("GET", [](const xb::Value& self,
                            xb::Args a) { return get_value_of(self, store_of(self), a); })
          .method("DEL",
                  [](const xb::Value& self, xb::Args a) {
                    store_of(self).erase(key_as_used(self, a[0]));
                    return self;
                  })
          .method("POS",
                  [](const xb::Value& self, xb::Args a) -> xb::Value {
                    return position_of(self, store_of(self), a[0]);
                  })
          .method("UPP", [](const xb::Value& self, xb::Args a) { return key_as_used(self, a[0]); })
          .method("LEN",
                  [](const xb::Value& self, xb::Args) -> xb::Value {
                    return static_cast<long long>(store_of(self).size());
                  })
          .method("KEYS", [](const xb::Value& self, xb::Args) { return keys_of(store_of(self)); })
          .method("VALUES",
                  [](const xb::Value& self, xb::Args) { return values_of(store_of(self)); })
          .method("CLONEHASH",
                  [](const xb::Value& self, xb::Args) { return clone_of(store_of(self)); })
          .method("GETALL", [](const xb::Value& self,
                               xb::Args a) { return get_all(store_of(self), a[0].as_bool()); })
          .method("EVAL",
                  [](const xb::Value& self, xb::Args a) { return eval_all(store_of(self), a[0]); })
          .on_unknown(unknown_key)
          .build();
  return c;
}

namespace {

// --- owned stores ---------------------------------------------------------------------------

void update_flag(const xb::Value& self) {
  // LKEY records whether the store holds anything, so that ISEVENT can answer without looking at
  // the hash. TThrData shares the methods that call this but declares no LKEY, hence the test.
  if (xb::Value* flag = xb::instance_variable(self, "LKEY")) *flag = store_of(self).size() > 0;
}

// A store without an owner object stands in as its own owner, so blocks run by DO get an object in
// either case.
xb::Value owner_of(const xb::Value& self) {
  const xb::Value* o = xb::instance_variable(self, "OOBJ");
  return o && o->is_object() ? *o : self;
}

// Runs the block stored under the key with the owner, the key as the caller spelled it, and up to
// three further arguments. A missing key, or a value that is not a block, gives nil.
xb::Value do_key(const xb::Value& self, xb::Args a) {
  const xb::Value* block = store_of(self).get(key_as_used(self, a[0]));
  if (!block || !block->is_block()) return {};
  return (*xb::Block::of(*block))(owner_of(self), a[0], a[1], a[2], a[3]);
}

// Adds the methods that TKeyData and TThrData have in common. The class being built must declare
// OOBJ and AKEY, which these methods use without testing for them.
xb::ClassBuilder& owned_store_methods(xb::ClassBuilder& b) {
  return b
      .method("DEF",
              [](const xb::Value& self, xb::Args a) {
                *xb::instance_variable(self, "OOBJ") = a[0];
                return self;
              })
      .method("SET",
              [](const xb::Value& self, xb::Args a) {
                // A hash as the only argument replaces the whole store; there is no merging form
                // as in TQvlData's SET.
                if (a[0].is_hash())
                  *xb::instance_variable(self, "AKEY") = a[0];
                else
                  store_of(self).set(key_as_used(self, a[0]), a[1]);
                update_flag(self);
                return self;
              })
      .method("GET",
              [](const xb::Value& self, xb::Args a) -> xb::Value {
                const xb::Value* v = store_of(self).get(key_as_used(self, a[0]));
                return v ? *v : a[1];
              })
      .method("DEL",
              [](const xb::Value& self, xb::Args a) {
                if (store_of(self).size() > 0) store_of(self).erase(key_as_used(self, a[0]));
                update_flag(self);
                return self;
              })
      .method("POS",
              [](const xb::Value& self, xb::Args a) -> xb::Value {
                return position_of(self, store_of(self), a[0]);
              })
      .method("DO", do_key)
      .method("OBJ", [](const xb::Value& self, xb::Args) { return owner_of(self); })
      .method("_OBJ",
              [](const xb::Value& self, xb::Args a) {
                *xb::instance_variable(self, "OOBJ") = a[0].is_object() ? a[0] : self;
                // Returns what was assigned, even when the owner became the store itself because
                // the value was no object.
                return a[0];
              })
      .method("LEN",
              [](const xb::Value& self, xb::Args) -> xb::Value {
                return static_cast<long long>(store_of(self).size());
              })
      .method("_KEYUPPER",
              [](const xb::Value& self, xb::Args a) {
                // Changes how the hash compares its keys, not the keys themselves; an empty
                // argument turns case matching off.
                store_of(self).set_case_match(!xb::is_empty(a[0]));
                return a[0];
              })
      .method("HB_ISBLOCK",
              [](const xb::Value& self, xb::Args a) -> xb::Value {
                const xb::Value* v = store_of(self).get(key_as_used(self, a[0]));
                return v && v->is_block();
              })
      .method("JSON",
              [](const xb::Value& self, xb::Args a) { return json(self, store_of(self), a[0]); })
      .method("KEYS", [](const xb::Value& self, xb::Args) { return keys_of(store_of(self)); })
      .method("VALUES", [](const xb::Value& self, xb::Args) { return values_of(store_of(self)); })
      .method("CLONEHASH", [](const xb::Value& self, xb::Args) { return clone_of(store_of(self)); })
      .method("CLONE", [](const xb::Value& self, xb::Args) { return xb::call("__OBJCLONE", self); })
      .method("SORT",
              [](const xb::Value& self, xb::Args) {
                // Reorders the entries, so positions obtained from POS earlier no longer hold.
                store_of(self).sort_by_key();
                return self;
              })
      .method("FILL",
              [](const xb::Value& self, xb::Args a) {
                xb::HashData& h = store_of(self);
                // Keys and their order stay; only the values are overwritten.
                for (std::size_t i = 0; i < h.size(); ++i) h.value_at(i) = a[0];
                return self;
              })
      .method("GETALL", [](const xb::Value& self,
                           xb::Args a) { return get_all(store_of(self), a[0].as_bool()); })
      .method("EVAL",
              [](const xb::Value& self, xb::Args a) { return eval_all(store_of(self), a[0]); })
      .method("SUM",
              [](const xb::Value& self, xb::Args a) {
                sum_into(self, store_of(self), a[0], a[1]);
                return self;
              })
      .method("DESTROY", [](const xb::Value& self, xb::Args) {
        // Drops the values, the owner and the cargo, so that store and owner no longer refer to
        // each other. The hash itself stays in place, empty.
        xb::HashData& h = store_of(self);
        for (std::size_t i = 0; i < h.size(); ++i) h.value_at(i) = xb::Value{};
        h.clear();
        *xb::instance_variable(self, "OOBJ") = xb::Value{};
        if (xb::Value* cargo = xb::instance_variable(self, "CARGO")) *cargo = xb::Value{};
        return xb::Value{};
      });
}

// The builder is a named variable inside the lambda because owned_store_methods needs it by
// reference between the class's own members and the final build.
const xb::Class& key_data_class() {
  static const xb::Class& c = []() -> const xb::Class& {
    xb::ClassBuilder b("TKEYDATA");
    b.data("OOBJ", xb::Value{}, xb::Scope::Protected)
        .data("AKEY", new_hash, xb::Scope::Protected)
        .data("LKEY", false, xb::Scope::Protected)
        .data("CARGO")
        .method("NEW", [](const xb::Value& self, xb::Args) { return self; })
        .method("ISEVENT", [](const xb::Value& self, xb::Args) {
          return *xb::instance_variable(self, "LKEY");
        });
    owned_store_methods(b).on_unknown(unknown_key);
    return b.build();
  }();
  return c;
}

// The program runs one thread: SGD is the one door to the hash all the same, so that the
// class says what a threaded program relies on.
xb::Value sgd(const xb::Value& self, xb::Args a) {
  // The first argument selects the operation and its operands follow from the second on. The
  // operations that change the hash (1, 3 and 9) return self; the others return what they read.
  xb::HashData& h = store_of(self);
  switch (a[0].as_int()) {
    case 0: return position_of(self, h, a[1]);
    case 1: h.set(key_as_used(self, a[1]), a[2]); return self;
    case 2: {
      const xb::Value* v = h.get(key_as_used(self, a[1]));
      return v ? *v : a[2];
    }
    case 3: h.erase(key_as_used(self, a[1])); return self;
    case 4: {
      // Positions count from 1 while entries count from 0. Position 0 is out of range, and a
      // negative one becomes a huge unsigned number, so both give nil like a position past the
      // end.
      const auto i = static_cast<std::size_t>(a[1].as_int());
      return i >= 1 && i <= h.size()
                 ? xb::Value(xb::Array{h.entry(i - 1).first, h.entry(i - 1).second})
                 : xb::Value{};
    }
    case 5: return static_cast<long long>(h.size());
    case 6: return keys_of(h);
    case 7: return values_of(h);
    case 8: return clone_of(h);
    case 9: h.sort_by_key(); return self;
    case 10: return json(self, h, a[1]);
    default: return {};
  }
}

// Unlike TQvlData and TKeyData, this class uses upper-case keys unless told otherwise, since LUPP
// starts as true.
const xb::Class& thread_data_class() {
  static const xb::Class& c = []() -> const xb::Class& {
    xb::ClassBuilder b("TTHRDATA");
    b.data("OOBJ", xb::Value{}, xb::Scope::Protected)
        .data("AKEY", new_hash, xb::Scope::Protected)
        .data("LMT", false, xb::Scope::Protected)
        .data("LUPP", true, xb::Scope::Protected)
        .data("CARGO")
        .method("SGD", sgd, xb::MethodOptions{.synchronized = true})
        .method("NEW",
                [](const xb::Value& self, xb::Args a) {
                  // The count is tested so that NEW without arguments keeps the default; an empty
                  // argument that is actually passed turns upper-case keys off.
                  if (a.count() > 0) *xb::instance_variable(self, "LUPP") = !xb::is_empty(a[0]);
                  return self;
                })
        .method("MT",
                [](const xb::Value& self, xb::Args) { return *xb::instance_variable(self, "LMT"); })
        .method("_MT",
                [](const xb::Value& self, xb::Args a) {
                  *xb::instance_variable(self, "LMT") = a[0].is_logical() ? a[0].as_bool() : false;
                  return a[0];
                })
        .method("UPP", [](const xb::Value& self, xb::Args a) { return key_as_used(self, a[0]); });
    // DEF is given again after the shared methods because here it takes a second argument for LMT,
    // which is ignored unless it is logical.
    owned_store_methods(b).method("DEF", [](const xb::Value& self, xb::Args a) {
      *xb::instance_variable(self, "OOBJ") = a[0];
      if (a[1].is_logical()) *xb::instance_variable(self, "LMT") = a[1];
      return self;
    });
    b.on_unknown(unknown_key);
    return b.build();
  }();
  return c;
}

// TWmEData Do: the block of a message runs with This on the owner; 1 when it answered.
xb::Value run_message(const xb::Value& self, xb::Args a) {
  // Messages are looked up exactly as given, without key_as_used, in AMSG rather than AKEY.
  const xb::Value* block = store_of(self, "AMSG").get(a[0]);
  if (!block || !block->is_block()) return 0;
  const xb::Value owner = owner_of(self);
  // The owner says whether it is a window or a control, and that picks the procedure the block is
  // run through.
  const bool window = owner.is_object() && xb::send(owner, "ISWINDOW").as_bool();
  const xb::Value result = xb::call(
      window ? "DO_WINDOWEVENTPROCEDURE" : "DO_CONTROLEVENTPROCEDURE", *block,
      owner.is_object() ? xb::send(owner, "INDEX") : xb::Value(0), owner, a[0], a[1], a[2]);
  // An empty result, such as .F. or nil, counts as not answered and gives 0.
  return xb::is_empty(result) ? 0 : 1;
}

// Has its own SET, GET and DEL over AMSG instead of the shared methods, and no handler for unknown
// messages, so names are not read as keys here. SET and DEL keep LMSG in step with the hash for
// ISEVENT.
const xb::Class& message_data_class() {
  static const xb::Class& c =
      xb::ClassBuilder("TWMEDATA")
          .data("OOBJ", xb::Value{}, xb::Scope::Protected)
          .data("AMSG", new_hash, xb::Scope::Protected)
          .data("LMSG", false, xb::Scope::Protected)
          .method("NEW",
                  [](const xb::Value& self, xb::Args a) {
                    *xb::instance_variable(self, "OOBJ") = a[0];
                    return self;
                  })
          .method("ISEVENT", [](const xb::Value& self,
                                xb::Args) { return *xb::instance_variable(self, "LMSG"); })
          .method("SET",
                  [](const xb::Value& self, xb::Args a) {
                    store_of(self, "AMSG").set(a[0], a[1]);
                    *xb::instance_variable(self, "LMSG") = store_of(self, "AMSG").size() > 0;
                    return self;
                  })
          .method("DEL",
                  [](const xb::Value& self, xb::Args a) {
                    store_of(self, "AMSG").erase(a[0]);
                    *xb::instance_variable(self, "LMSG") = store_of(self, "AMSG").size() > 0;
                    return self;
                  })
          .method("GET",
                  [](const xb::Value& self, xb::Args a) -> xb::Value {
                    const xb::Value* v = store_of(self, "AMSG").get(a[0]);
                    return v ? *v : a[1];
                  })
          .method("DO", run_message)
          .method("DESTROY",
                  [](const xb::Value& self, xb::Args) {
                    store_of(self, "AMSG").clear();
                    *xb::instance_variable(self, "OOBJ") = xb::Value{};
                    return xb::Value{};
                  })
          .build();
  return c;
}

// Without a second argument the owner gets a TKeyData, with .T. a TWmEData; .F. gives nil. Both
// DEF and NEW return the object they set up.
xb::Value okeydata(const xb::Value& owner, const xb::Value& messages) {
  if (messages.is_nil()) return xb::send(key_data_class().instantiate(), "DEF", owner);
  if (messages.as_bool()) return xb::send(message_data_class().instantiate(), "NEW", owner);
  return {};
}

// The named globals answer as a TQvlData store over their own hash.
xb::Value globals_as_store(const xb::Value& hash) {
  // NEW comes first because it sets upper-case keys; the given hash then takes the place of the
  // empty one the object started with.
  const xb::Value store = xb::send(qvl_data_class().instantiate(), "NEW", true);
  *xb::instance_variable(store, "AKEY") = hash;
  return store;
}

// The variable exists for its initializer, which hands globals_as_store over during the program's
// static initialization, before main runs.
const bool globals_store_registered = [] {
  set_store_object_maker(globals_as_store);
  return true;
}();

}  // namespace

// TIniData makes one of these per section, so a key is found there in any spelling.
xb::Value new_upper_store() { return xb::send(qvl_data_class().instantiate(), "NEW", true); }

const xb::Exports keyed_store_exports{
    xb::class_function<qvl_data_class>("TQVLDATA"),
    xb::class_function<key_data_class>("TKEYDATA"),
    xb::class_function<thread_data_class>("TTHRDATA"),
    xb::class_function<message_data_class>("TWMEDATA"),
    xb::function<okeydata>("OKEYDATA"),
};

}  // namespace velmora
