// The Get class: a variable reached through a get/set block, edited through a picture. Its
// state lives in the object's data; the methods hand it to the Get engine and take the result
// back, so a console Get and a get box edit alike.
#include "controls/get_engine.hpp"
#include "xbase/array.hpp"
#include "xbase/block.hpp"
#include "xbase/class.hpp"
#include "xbase/exports.hpp"
#include "xbase/expr.hpp"
#include "xbase/text.hpp"

namespace velmora {
namespace {

const xb::Class& get_class();

// Looks the slot up by name in the object's class and returns a reference to the live slot, so
// assigning through it changes the object itself. Slot names are spelled in capitals, as
// get_class() declares them. A value that is no object, or a name the class lacks, gives a
// placeholder instead of an error.
xb::Value& ivar(const xb::Value& self, std::string_view name) {
  static xb::Value none;
  xb::ObjectData* o = self.object_data();
  const std::size_t i = o ? o->cls().slot(name) : xb::Class::npos;
  return i == xb::Class::npos ? none : o->ivars[i];
}

// Calls the block with no argument to read the variable, then goes one array level deeper for each
// index in SUBSCRIPT. With SUBSCRIPT {2, 3} the result is the third item of the second item.
// Without a block the result is an empty value.
xb::Value var_get(const xb::Value& self) {
  if (auto block = xb::Block::of(ivar(self, "BBLOCK"))) {
    xb::Value v = (*block)();
    if (const xb::ArrayData* sub = ivar(self, "SUBSCRIPT").array_data()) {
      for (const xb::Value& index : sub->items) {
        const xb::ArrayData* a = v.array_data();
        const auto i = static_cast<std::size_t>(index.as_int());
        // Indices count from 1. A negative one turns into a huge number in the unsigned cast, so
        // the upper bound check catches it too. Stepping into something that is no array also ends
        // here.
        if (!a || i < 1 || i > a->items.size()) return {};
        v = a->items[i - 1];
      }
    }
    return v;
  }
  return {};
}

// Stores through the block, or into an array element when SUBSCRIPT holds indices. The value is
// handed back in every case, so the return does not tell whether a store took place.
xb::Value var_put(const xb::Value& self, const xb::Value& value, std::optional<bool> changed) {
  if (auto block = xb::Block::of(ivar(self, "BBLOCK"))) {
    if (const xb::ArrayData* sub = ivar(self, "SUBSCRIPT").array_data();
        sub && !sub->items.empty()) {
      // For an element the block is only read: it yields the array, and the last index picks the
      // item to overwrite. With {2, 3} the first pass steps into item 2 and the second writes its
      // item 3. The block is never called with the value on this path.
      xb::Value target = (*block)();
      for (std::size_t k = 0; k < sub->items.size(); ++k) {
        xb::ArrayData* a = target.array_data();
        const auto i = static_cast<std::size_t>(sub->items[k].as_int());
        if (!a || i < 1 || i > a->items.size()) return value;
        if (k + 1 == sub->items.size())
          a->items[i - 1] = value;
        else
          target = a->items[i - 1];
      }
    } else {
      (*block)(value);
    }
  }
  // An omitted flag counts as true. Passing false leaves CHANGED as it was and does not clear it,
  // which lets assign() and undo() write without marking an edit.
  if (changed.value_or(true)) ivar(self, "CHANGED") = true;
  return value;
}

// The engine for the object's variable and picture, with the object's edit state.
GetEngine engine_of(const xb::Value& self) {
  // Only the variable's present value and the picture go in, so each call starts a new engine that
  // formats its own buffer from the variable. A picture that is not a string counts as empty.
  GetEngine g(var_get(self), ivar(self, "CPICTURE").is_string() ? ivar(self, "CPICTURE").as_string()
                                                                : std::string_view{});
  return g;
}

// The engine's state written back into the object.
void store(const xb::Value& self, const GetEngine& g) {
  // The buffer and the flags are copied together so that the object's slots describe one and the
  // same engine state.
  ivar(self, "BUFFER") = xb::Value(g.buffer());
  ivar(self, "POS") = g.pos();
  ivar(self, "CHANGED") = g.changed();
  ivar(self, "CLEAR") = g.clear();
  ivar(self, "REJECTED") = g.rejected();
  ivar(self, "TYPEOUT") = g.type_out();
  ivar(self, "BADDATE") = g.bad_date();
  ivar(self, "MINUS") = g.minus();
  ivar(self, "DECPOS") = g.dec_pos();
  ivar(self, "CPICFUNC") = xb::Value(g.picture().functions);
  ivar(self, "CPICMASK") = xb::Value(g.picture().mask);
  ivar(self, "LCLEANZERO") = g.picture().zero_blank;
  ivar(self, "NMAXLEN") = static_cast<long long>(g.buffer().size());
  // A width given by the "S" function wins: "@S10" on a 30-character buffer gives NDISPLEN 10
  // while NMAXLEN stays 30. Without one, both are the buffer's length.
  ivar(self, "NDISPLEN") = g.picture().display_width > 0 ? g.picture().display_width
                                                         : static_cast<int>(g.buffer().size());
}

xb::Value get_new(const xb::Value& self, const xb::Value& row, const xb::Value& col,
                  const xb::Value& block, const xb::Value& name, const xb::Value& picture,
                  const xb::Value& colour) {
  ivar(self, "ROW") = row.is_nil() ? xb::Value(0) : row;
  ivar(self, "COL") = col.is_nil() ? xb::Value(0) : col;
  ivar(self, "NAME") = name.is_nil() ? xb::Value("") : name;
  ivar(self, "BBLOCK") = block;
  ivar(self, "CPICTURE") =
      picture.is_string() ? xb::Value(xb::ascii_upper(picture.as_string())) : xb::Value("");
  ivar(self, "CCOLORSPEC") = colour;
  // This must come after BBLOCK and CPICTURE are set, because the engine reads the variable
  // through the one and formats it with the other.
  ivar(self, "CTYPE") = xb::Value(std::string(1, engine_of(self).type()));
  return self;
}

// Worked out from the variable's present value and not taken from CTYPE, so it follows a variable
// whose type has changed since NEW.
xb::Value get_type(const xb::Value& self) {
  return xb::Value(std::string(1, engine_of(self).type()));
}
xb::Value get_block(const xb::Value& self) { return ivar(self, "BBLOCK"); }
// The block stays as it is while the Get has focus, since the buffer being edited belongs to the
// variable behind it. The argument is returned even when it was not taken.
xb::Value set_block(const xb::Value& self, const xb::Value& block) {
  if (!ivar(self, "HASFOCUS").as_bool()) ivar(self, "BBLOCK") = block;
  return block;
}
// Reads the picture, and first replaces it when given a string. The parsed functions and mask are
// refreshed as well; they need an engine because a default mask depends on the variable's type and
// value.
xb::Value get_picture(const xb::Value& self, const xb::Value& picture) {
  if (picture.is_string()) {
    ivar(self, "CPICTURE") = xb::Value(xb::ascii_upper(picture.as_string()));
    const GetEngine g = engine_of(self);
    ivar(self, "CPICFUNC") = xb::Value(g.picture().functions);
    ivar(self, "CPICMASK") = xb::Value(g.picture().mask);
  }
  return ivar(self, "CPICTURE");
}

// Loads the buffer from the variable and opens the edit. A second call while focused returns at
// once, so it cannot overwrite text being typed or the value that undo() restores.
xb::Value set_focus(const xb::Value& self) {
  if (ivar(self, "HASFOCUS").as_bool()) return self;
  GetEngine g = engine_of(self);
  g.set_focus();
  store(self, g);
  ivar(self, "HASFOCUS") = true;
  // These come from the engine and not from the variable: a character value shorter than its mask
  // has been padded by then, so "ab" under "XXXX" is kept as "ab" and two blanks.
  ivar(self, "ORIGINAL") = g.value();
  ivar(self, "INITIAL") = g.value();
  ivar(self, "LMINUS") = g.minus();
  return self;
}

// Turns text into a value of the variable's type. The engine supplies type and picture; the text
// is the argument, or BUFFER when the argument is not a string.
xb::Value untransform(const xb::Value& self, const xb::Value& buffer) {
  const GetEngine g = engine_of(self);
  return g.untransform(buffer.is_string() ? buffer.as_string() : ivar(self, "BUFFER").as_string());
}

xb::Value assign(const xb::Value& self) {
  // The empty argument makes untransform() read BUFFER. Without focus nothing is written, as
  // kill_focus() leaves no text in BUFFER.
  if (ivar(self, "HASFOCUS").as_bool()) var_put(self, untransform(self, {}), false);
  return self;
}

// Formats the variable anew into BUFFER, replacing text not yet assigned. The cursor and the edit
// flags keep their values.
xb::Value update_buffer(const xb::Value& self) {
  const GetEngine g = engine_of(self);
  ivar(self, "BUFFER") = xb::Value(g.buffer());
  return self;
}

// Goes back to what the variable holds now, with the cursor on the first editable position. Keys
// already assigned therefore survive; undo() is the one that goes back to INITIAL.
xb::Value reset(const xb::Value& self) {
  if (!ivar(self, "HASFOCUS").as_bool()) return self;
  GetEngine g = engine_of(self);
  g.reset();
  store(self, g);
  ivar(self, "LEDIT") = false;
  return self;
}

xb::Value undo(const xb::Value& self) {
  if (ivar(self, "HASFOCUS").as_bool()) {
    // The variable has to be restored first, because reset() builds its buffer by reading the
    // variable.
    var_put(self, ivar(self, "INITIAL"), false);
    reset(self);
    ivar(self, "CHANGED") = false;
  }
  return self;
}

xb::Value kill_focus(const xb::Value& self) {
  // Assigning has to come before the lines below: assign() does nothing once HASFOCUS is false,
  // and it needs the text still in BUFFER.
  if (ivar(self, "LEDIT").as_bool()) assign(self);
  ivar(self, "HASFOCUS") = false;
  ivar(self, "POS") = 0;
  ivar(self, "BUFFER") = xb::Value();
  ivar(self, "ORIGINAL") = xb::Value();
  return self;
}

xb::Value var_get_method(const xb::Value& self) { return var_get(self); }
xb::Value var_put_method(const xb::Value& self, const xb::Value& value,
                         std::optional<bool> changed) {
  return var_put(self, value, changed);
}

const xb::Class& get_class() {
  // Built once, on the first call, and shared by all later ones. AKEYEVENT takes a function that
  // makes an array where the other slots take a plain default. BLOCK and _BLOCK are the reading
  // and the assigning side of one property, while PICTURE does both in one method.
  static const xb::Class& c = xb::ClassBuilder("GET")
                                  .data("BADDATE", false)
                                  .data("BUFFER")
                                  .data("CARGO")
                                  .data("CHANGED", false)
                                  .data("CLEAR", false)
                                  .data("COL")
                                  .data("DECPOS", 0)
                                  .data("EXITSTATE")
                                  .data("HASFOCUS", false)
                                  .data("MINUS", false)
                                  .data("NAME")
                                  .data("INITIAL")
                                  .data("ORIGINAL")
                                  .data("POS", 0)
                                  .data("POSTBLOCK")
                                  .data("PREBLOCK")
                                  .data("READER")
                                  .data("REJECTED", false)
                                  .data("ROW")
                                  .data("SUBSCRIPT")
                                  .data("TYPEOUT", false)
                                  .data("CONTROL")
                                  .data("MESSAGE")
                                  .data("CAPTION", xb::Value(""))
                                  .data("CAPROW", 0)
                                  .data("CAPCOL", 0)
                                  .data(
                                      "AKEYEVENT", +[] { return xb::Value::array(); })
                                  .data("CCOLORSPEC", xb::Value(), xb::Scope::Protected)
                                  .data("CPICTURE", xb::Value(), xb::Scope::Protected)
                                  .data("BBLOCK", xb::Value(), xb::Scope::Protected)
                                  .data("CTYPE", xb::Value(), xb::Scope::Protected)
                                  .data("CPICMASK", xb::Value(""), xb::Scope::Protected)
                                  .data("CPICFUNC", xb::Value(""), xb::Scope::Protected)
                                  .data("NMAXLEN", xb::Value(), xb::Scope::Protected)
                                  .data("LEDIT", false, xb::Scope::Protected)
                                  .data("LDECREV", false, xb::Scope::Protected)
                                  .data("LPICCOMPLEX", false, xb::Scope::Protected)
                                  .data("NDISPLEN", xb::Value(), xb::Scope::Protected)
                                  .data("NDISPPOS", 1, xb::Scope::Protected)
                                  .data("NOLDPOS", 0, xb::Scope::Protected)
                                  .data("LCLEANZERO", false, xb::Scope::Protected)
                                  .data("CDELIMIT", xb::Value(), xb::Scope::Protected)
                                  .data("NMAXEDIT", xb::Value(), xb::Scope::Protected)
                                  .data("LMINUS", false, xb::Scope::Protected)
                                  .data("LMINUSPRINTED", false, xb::Scope::Protected)
                                  .data("XVARGET", xb::Value(), xb::Scope::Protected)
                                  .method<get_new>("NEW")
                                  .method<assign>("ASSIGN")
                                  .method<get_type>("TYPE")
                                  .method<get_block>("BLOCK")
                                  .method<set_block>("_BLOCK")
                                  .method<get_picture>("PICTURE")
                                  .method<kill_focus>("KILLFOCUS")
                                  .method<reset>("RESET")
                                  .method<set_focus>("SETFOCUS")
                                  .method<undo>("UNDO")
                                  .method<untransform>("UNTRANSFORM")
                                  .method<update_buffer>("UPDATEBUFFER")
                                  .method<var_get_method>("VARGET")
                                  .method<var_put_method>("VARPUT")
                                  .build();
  return c;
}

// Makes an object of the class and runs the same set-up as the NEW method, so both ways of
// creating a Get apply the same defaults.
xb::Value new_get(const xb::Value& row, const xb::Value& col, const xb::Value& block,
                  const xb::Value& name, const xb::Value& picture, const xb::Value& colour) {
  return get_new(get_class().instantiate(), row, col, block, name, picture, colour);
}

// A block that reads a name with no argument and assigns it with one; the name resolves as a
// field, a memory variable or an expression does.
xb::Value block_for(const std::string& name) {
  // For the name "nAge" the source is "{|x| iif(x == NIL, nAge, nAge := x)}". The name must be
  // something that can be assigned to as well as read. NIL cannot be stored this way, since
  // passing it reads the variable.
  return xb::eval("{|x| iif(x == NIL, " + name + ", " + name + " := x)}");
}

xb::Value get_for(const xb::Value& block, const xb::Value& name, const xb::Value& picture,
                  const xb::Value& valid, const xb::Value& when) {
  // A given block wins over the name. The name is turned into a block only when the block is nil
  // and the name is a string; it is kept as NAME in both cases.
  const xb::Value b = block.is_nil() && name.is_string() ? block_for(name.to_std_string()) : block;
  xb::Value self = new_get({}, {}, b, name, picture, {});
  ivar(self, "POSTBLOCK") = valid;
  ivar(self, "PREBLOCK") = when;
  return self;
}

xb::Value get_for_element(const xb::Value& block, const xb::Value& name, const xb::Value& picture,
                          const xb::Value& valid, const xb::Value& when,
                          const xb::Value& subscript) {
  xb::Value self = get_for(block, name, picture, valid, when);
  // From here on var_get() and var_put() work on the element, so the block or name has to yield
  // the array that holds it.
  ivar(self, "SUBSCRIPT") = subscript;
  return self;
}

xb::Value picture_data(const xb::Value& get, const xb::Value& picture) {
  // Parses without building an engine or changing the Get. For a number and "@Z 999" the array
  // holds an empty function string, "999" and true, since "Z" is moved into the flag.
  const GetPicture p = parse_get_picture(
      var_get(get), picture.is_string() ? xb::ascii_upper(picture.as_string()) : std::string());
  return xb::Value::array({xb::Value(p.functions), xb::Value(p.mask), p.zero_blank});
}

// Both bounds are included: with 1 and 10, the values 1 and 10 pass and 11 fails. The bounds are
// read as the type of the Get's value, so they should be of that type. Values other than numbers,
// dates and strings pass.
bool range_check(const xb::Value& get, const xb::Value& low, const xb::Value& high) {
  // An untouched Get passes whatever it holds, so the user can move on from a value that was out
  // of range before the edit.
  if (!ivar(get, "CHANGED").as_bool()) return true;
  const xb::Value v = var_get(get);
  if (v.is_number()) return low.as_double() <= v.as_double() && v.as_double() <= high.as_double();
  if (v.is_date()) return low.as_date() <= v.as_date() && v.as_date() <= high.as_date();
  if (v.is_string()) return low.as_string() <= v.as_string() && v.as_string() <= high.as_string();
  return true;
}

}  // namespace

const xb::Exports get_class_exports{
    xb::class_function<get_class>("GET"),
    xb::function<new_get>("GETNEW"),
    xb::function<get_for>("__GET"),
    xb::function<get_for_element>("__GETA"),
    xb::function<picture_data>("_GETPICTUREDATA"),
    xb::function<range_check>("_RANGECHECK"),
};

}  // namespace velmora
