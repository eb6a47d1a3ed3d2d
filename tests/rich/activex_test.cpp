/*
 * Tests the ActiveX host with a COM control that lives in the test program itself. The fixture
 * registers a class factory for the control's class, so the host can create it from its class
 * identifier text without an entry in the system registry. A method call travels from xb::send
 * through GetIDsOfNames to Invoke; an event goes the other way, from Invoke through the sink that
 * the host connected to the single connection point, into a block of the test. The counter of live
 * controls then shows whether the host let go of every reference.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <ocidl.h>
#include <oleidl.h>

#include <string>

#include "../windows/forms_fixture.hpp"
#include "xbase/object.hpp"

// A tiny in-process control for the host: a method "Add", a method "Fire" that raises event 1
// with (text, by-reference flag), one connection point, and just enough of IOleObject for the
// host window to take it.
namespace {

// Registered by the fixture and given as text to _DEFINEACTIVEX. Both uses have to name the same
// class.
const CLSID test_clsid = {
    0x5a1c7e10, 0x2b3d, 0x4f5e, {0x9a, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}};
// Reported by the connection point and demanded of a sink in Advise, so the host must answer to
// exactly this interface.
const IID events_iid = {
    0x5a1c7e11, 0x2b3d, 0x4f5e, {0x9a, 0x01, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}};
// Raised in the constructor and lowered by the last Release. It must fall to zero once the host is
// gone.
int live_controls = 0;
LONG live_references = 0;
// Keeps what the event handler left in its by-reference argument, since the flag itself is a local
// of Invoke.
VARIANT_BOOL flag_after_event = VARIANT_FALSE;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TestControl;

// The control's one connection point; its references are the control's.
class EventPoint final : public IConnectionPoint, public IEnumConnectionPoints {
 public:
  // The pointer is kept without a reference. The point is a member of its owner, so a counted one
  // would keep the control alive for ever.
  explicit EventPoint(IUnknown* owner) : owner_(owner) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IConnectionPoint || iid == IID_IUnknown) {
      *out = static_cast<IConnectionPoint*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Counting is passed on to the control: whoever holds the point holds the whole control, and the
  // point is never deleted by itself.
  ULONG STDMETHODCALLTYPE AddRef() override { return owner_->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return owner_->Release(); }
  // The enumeration has one element, whatever number is asked for: the first call gives this point
  // with a reference for the caller, later ones give S_FALSE until the position is reset.
  HRESULT STDMETHODCALLTYPE Next(ULONG, IConnectionPoint** p, ULONG* fetched) override {
    if (fetched) *fetched = given_ ? 0 : 1;
    if (given_) return S_FALSE;
    given_ = true;
    *p = this;
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG) override { return S_FALSE; }
  HRESULT STDMETHODCALLTYPE Reset() override {
    given_ = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) override {
    *iid = events_iid;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** c) override {
    // QueryInterface adds the reference that the caller of this method has to release.
    return owner_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(c));
  }
  HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) override {
    // There is room for one sink. A second one is refused until Unadvise has freed the place.
    if (sink_) return E_FAIL;
    // The query also takes the reference that Unadvise gives back. The sink is kept as IDispatch,
    // because events are raised through its Invoke.
    if (FAILED(sink->QueryInterface(events_iid, reinterpret_cast<void**>(&sink_)))) return E_FAIL;
    *cookie = 7;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) override {
    // Advise hands out 7 as its only cookie, so another number, or a call with no sink connected,
    // is an error.
    if (cookie != 7 || !sink_) return E_FAIL;
    sink_->Release();
    sink_ = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

  // Public because TestControl::Invoke raises its event through it; null while nobody listens.
  IDispatch* sink_ = nullptr;
  // Whether the one element has been handed out. EnumConnectionPoints clears it for a new
  // enumeration.
  bool given_ = false;

 private:
  IUnknown* owner_;
};

class TestControl final : public IOleObject, public IDispatch, public IConnectionPointContainer {
 public:
  // The cast picks one of the several IUnknown bases, as a plain conversion would be ambiguous. It
  // is the same base that QueryInterface gives for IUnknown.
  TestControl() : point_(static_cast<IOleObject*>(this)) { ++live_controls; }
  // IUnknown, for all of them.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    // IUnknown is always answered with the IOleObject base: COM compares objects by this pointer,
    // so it must not vary.
    if (iid == IID_IUnknown || iid == IID_IOleObject)
      *out = static_cast<IOleObject*>(this);
    else if (iid == IID_IDispatch)
      *out = static_cast<IDispatch*>(this);
    else if (iid == IID_IConnectionPointContainer)
      *out = static_cast<IConnectionPointContainer*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    ++live_references;
    return ++refs_;
  }
  ULONG STDMETHODCALLTYPE Release() override {
    --live_references;
    // The count is copied first, because refs_ no longer exists after the delete and the result is
    // still to be returned.
    const ULONG n = --refs_;
    if (n == 0) {
      --live_controls;
      delete this;
    }
    return n;
  }
  // IOleObject: a site is kept and let go; the rest is not needed.
  HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) override {
    // The control owns one reference to its site. A null site just drops it, which is how Close
    // lets the host go.
    if (site_) site_->Release();
    site_ = site;
    if (site_) site_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** site) override {
    *site = site_;
    // The caller receives a reference of its own; without a site the result is null and the call
    // still succeeds.
    if (site_) site_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Close(DWORD) override { return SetClientSite(nullptr); }
  HRESULT STDMETHODCALLTYPE SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DoVerb(LONG, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override {
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Update() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE IsUpToDate() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* id) override {
    *id = test_clsid;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetExtent(DWORD, SIZEL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetExtent(DWORD, SIZEL* size) override {
    // Extents are in hundredths of a millimetre: 1000 is a square of 10 mm.
    size->cx = size->cy = 1000;
    return S_OK;
  }
  // Refused, with a zero cookie, so there is no connection to undo later.
  HRESULT STDMETHODCALLTYPE Advise(IAdviseSink*, DWORD* c) override {
    *c = 0;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override { return E_NOTIMPL; }  // of IOleObject
  HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD, DWORD* s) override {
    *s = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
  // IDispatch: Add (1) and Fire (2).
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Compares without regard to case, since the messages arrive in capitals: "ADD" gives 1 and
  // "FIRE" gives 2. Only the first name is looked at.
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID,
                                          DISPID* ids) override {
    const std::wstring n = names[0];
    if (_wcsicmp(n.c_str(), L"Add") == 0)
      *ids = 1;
    else if (_wcsicmp(n.c_str(), L"Fire") == 0)
      *ids = 2;
    else
      return DISP_E_UNKNOWNNAME;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    if (id == 1 && p->cArgs == 2) {
      V_VT(result) = VT_I4;
      // DISPPARAMS holds the arguments last first: for ADD with 2 and 40, rgvarg[0] is 40 and
      // rgvarg[1] is 2. The sum, 42, is the same either way.
      V_I4(result) = V_I4(&p->rgvarg[0]) + V_I4(&p->rgvarg[1]);
      return S_OK;
    }
    if (id == 2 && point_.sink_) {
      VARIANT_BOOL flag = VARIANT_FALSE;
      VARIANT args[2];
      V_VT(&args[0]) = VT_BOOL | VT_BYREF;  // last declared first
      // The argument points to the local flag, so the handler's answer is written straight into it
      // before Invoke returns.
      V_BOOLREF(&args[0]) = &flag;
      V_VT(&args[1]) = VT_BSTR;
      // The caller owns the arguments of an Invoke, so this string is freed below, after the sink
      // has finished with it.
      V_BSTR(&args[1]) = SysAllocString(L"fired");
      DISPPARAMS event{args, nullptr, 2, 0};
      point_.sink_->Invoke(1, IID_NULL, 0, DISPATCH_METHOD, &event, nullptr, nullptr, nullptr);
      SysFreeString(V_BSTR(&args[1]));
      // Copied out here, while the local still exists, for the test to check.
      flag_after_event = flag;
      return S_OK;
    }
    // Fire succeeds even when no sink is connected. Add with a wrong number of arguments ends here
    // too, as member not found.
    return id == 2 ? S_OK : DISP_E_MEMBERNOTFOUND;
  }
  // One connection point.
  HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** e) override {
    // The point is its own enumerator, so a new enumeration has to rewind it. Two running at once
    // would share one position.
    point_.given_ = false;
    *e = &point_;
    AddRef();
    return S_OK;
  }
  // The interface asked for is not looked at: every caller gets the one point, with a reference
  // counted on the control.
  HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID, IConnectionPoint** p) override {
    *p = &point_;
    AddRef();
    return S_OK;
  }

 private:
  // Private, so that the control can only end through Release. A site that was not taken back by
  // Close is released here.
  ~TestControl() {
    if (site_) site_->Release();
  }
  // Starts at zero, so the creator has to take a reference before doing anything that might
  // release one.
  ULONG refs_ = 0;
  IOleClientSite* site_ = nullptr;
  EventPoint point_;
};

// One static object serves all requests. Its reference counts are therefore constants and nothing
// ever deletes it.
class Factory final : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = this;
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    // Aggregation is not supported, as the control has no way to pass its queries on to an outer
    // object.
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* c = new TestControl;
    // Holds the control during the query. On success the count goes 1, 2, 1 and the caller has the
    // only reference; on failure the Release brings it to 0 and deletes the control.
    c->AddRef();
    const HRESULT hr = c->QueryInterface(iid, out);
    c->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};
#pragma GCC diagnostic pop

Factory factory;

// Gives the identifier in its braced form of 38 characters, well within the 64. All of them are
// ASCII, so narrowing each one loses nothing.
std::string clsid_text() {
  wchar_t text[64];
  StringFromGUID2(test_clsid, text, 64);
  std::string out;
  for (const wchar_t* p = text; *p; ++p) out.push_back(static_cast<char>(*p));
  return out;
}

}  // namespace

namespace velmora {
namespace {

class ActiveXTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // COM must already be initialised on this thread, and nothing in this class does that, so the
    // base fixture is set up first. The registration serves any number of creations until TearDown
    // revokes it.
    ASSERT_HRESULT_SUCCEEDED(CoRegisterClassObject(test_clsid, &factory, CLSCTX_INPROC_SERVER,
                                                   REGCLS_MULTIPLEUSE, &cookie_));
  }
  void TearDown() override { CoRevokeClassObject(cookie_); }
  DWORD cookie_ = 0;
};

TEST_F(ActiveXTest, HostCallFireAnEventWithAFlagReleaseAndClose) {
  std::string event_text;
  // The host is on a form of its own: closing the main form would end the program.
  define_window({.name = "Main", .width = 200, .height = 100, .main = true});
  end_window();
  define_window({.name = "Form_1", .title = "Host", .width = 400, .height = 300});
  // The block sees the arguments in declared order, text first, although Invoke passes them
  // reversed. Index 1 is thus the flag, and assigning to it reaches the control's variable.
  const xb::Value on_event = xb::Block([&](xb::Args a) {
                               event_text = a[0].to_std_string();
                               a.assign(1, true);  // the by-reference flag
                               return xb::Value();
                             }).value();
  // The array pairs an event number with its block; 1 is the number that Fire raises.
  xb::call("_DEFINEACTIVEX", "Ax", "Form_1", 10, 10, 200, 150, clsid_text(),
           xb::Value::array({xb::Value::array({1, on_event})}), false);
  end_window();
  activate_window({"Main", "Form_1"}, /*no_wait=*/true);
  const Control c = control_named("Ax", "Form_1");
  ASSERT_TRUE(c.in_use());
  ASSERT_TRUE(IsWindow(to_handle<HWND>(c.handle())));
  EXPECT_EQ(live_controls, 1);
  const xb::Value ole = xb::call("_GETCONTROLOBJECT", "Ax", "Form_1");
  ASSERT_TRUE(ole.is_object());
  EXPECT_EQ(xb::send(ole, "ADD", 2, 40).as_int(), 42);
  // Unknown messages of the host go to the control.
  xb::send(ole, "FIRE");
  EXPECT_EQ(event_text, "fired");
  // The flag began as VARIANT_FALSE, so this value can only have come back from the block.
  EXPECT_EQ(flag_after_event, VARIANT_TRUE);

  const xb::Value host = c.id();
  xb::send(host, "RELEASE");
  EXPECT_TRUE(xb::send(host, "HSINK").is_nil());
  EXPECT_TRUE(xb::send(host, "HATL").is_nil());
  EXPECT_TRUE(xb::send(host, "HWND").is_nil());
  xb::send(host, "RELEASE");  // a second release does nothing
  xb::call("_RELEASEWINDOW", "Form_1");
  // The loop has to run on until the form is gone, and only then is the count of live controls
  // expected to drop.
  ASSERT_TRUE(run_until([] { return !form_named("Form_1").in_use(); }));
  // Nothing of ours holds the control any more.
  EXPECT_TRUE(run_until([] { return live_controls == 0; }));
}

TEST_F(ActiveXTest, DefinitionErrorsAndAProgIdThatCannotBeCreated) {
  define_window({.name = "Form_1", .width = 400, .height = 300, .main = true});
  // The number 5 is not a text, which is a different error from the empty text tried next. Both
  // end the program, so fatal_text catches the message.
  EXPECT_EQ(fatal_text([] { xb::call("_DEFINEACTIVEX", "A", "Form_1", 0, 0, 10, 10, 5); }),
            "Control: A Of Form_1 PROGID Property Invalid Type. Program terminated.");
  EXPECT_EQ(fatal_text([] { xb::call("_DEFINEACTIVEX", "A", "Form_1", 0, 0, 10, 10, ""); }),
            "Control: A Of Form_1 PROGID Can't be empty. Program terminated.");
  // Stands ready to answer the message box of the failed creation below, which would otherwise
  // stop the test.
  test::MessageBoxAnswer ok(IDOK);
  xb::call("_DEFINEACTIVEX", "Missing", "Form_1", 0, 0, 10, 10, "No.Such.Control");
  const Control c = control_named("Missing", "Form_1");
  ASSERT_TRUE(c.in_use());
  // The control is defined all the same, only without an object behind it.
  EXPECT_TRUE(c.type_record().is_nil());
  EXPECT_TRUE(xb::call("_GETCONTROLOBJECT", "Missing", "Form_1").is_nil());
  xb::send(c.id(), "RELEASE");  // nothing to release, and no harm
  end_window();
}

}  // namespace
}  // namespace velmora
