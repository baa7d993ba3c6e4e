#include "win32_automation.h"

#include <optional>
#include <string_view>
#include <utility>

#include "system_function.h"
#include "win32.h"

#include <oleauto.h>
#include <wrl/client.h>

namespace orv {
namespace {

using Microsoft::WRL::ComPtr;

// A BSTR owned by this object. A text crosses as a real string even when empty, since some
// objects take a null BSTR for "no value" rather than "".
class Bstr {
 public:
  explicit Bstr(BSTR adopted) : value_(adopted) {}
  explicit Bstr(const std::wstring& text)
      : value_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~Bstr() { SysFreeString(value_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;

  BSTR release() { return std::exchange(value_, nullptr); }
  std::wstring_view view() const { return {value_, SysStringLen(value_)}; }

 private:
  BSTR value_ = nullptr;
};

class Variant {
 public:
  Variant() { VariantInit(&value_); }
  ~Variant() { VariantClear(&value_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  VARIANT* get() { return &value_; }

 private:
  VARIANT value_;
};

// The arguments of one call, in the order IDispatch wants them: the last one first.
class Arguments {
 public:
  Arguments() = default;
  explicit Arguments(const std::vector<Text>& texts) {
    for (auto text = texts.rbegin(); text != texts.rend(); ++text) add(*text);
  }
  ~Arguments() {
    for (VARIANT& value : values_) VariantClear(&value);
  }
  Arguments(const Arguments&) = delete;
  Arguments& operator=(const Arguments&) = delete;

  // A text crosses in its exact Unicode form; one that code page 936 does not define has none,
  // and the call is then not made at all.
  void add(const Text& text) {
    const std::optional<std::wstring> wide = widenExactly(text);
    if (!wide) {
      complete_ = false;
      return;
    }
    VARIANT& value = append();
    value.vt = VT_BSTR;
    value.bstrVal = Bstr(*wide).release();
  }
  void add(int32_t number) {
    VARIANT& value = append();
    value.vt = VT_I4;
    value.lVal = number;
  }
  bool complete() const { return complete_; }
  VARIANT* data() { return values_.data(); }
  UINT count() const { return static_cast<UINT>(values_.size()); }

 private:
  VARIANT& append() {
    VariantInit(&values_.emplace_back());
    return values_.back();
  }
  std::vector<VARIANT> values_;
  bool complete_ = true;
};

// What a failing call describes of itself; only its strings need freeing.
struct ExceptionInfo : EXCEPINFO {
  ExceptionInfo() : EXCEPINFO{} {}
  ~ExceptionInfo() {
    SysFreeString(bstrSource);
    SysFreeString(bstrDescription);
    SysFreeString(bstrHelpFile);
  }
};

HRESULT invoke(IDispatch& object, const Text& name, WORD kind, Arguments& arguments,
               VARIANT* result) {
  if (!arguments.complete()) return E_INVALIDARG;
  std::wstring wideName = widen(name);
  LPOLESTR names[] = {wideName.data()};
  DISPID member = DISPID_UNKNOWN;
  HRESULT status = object.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
  if (FAILED(status)) return status;

  DISPID propertyPut = DISPID_PROPERTYPUT;
  DISPPARAMS parameters{arguments.data(), nullptr, arguments.count(), 0};
  if (kind == DISPATCH_PROPERTYPUT) {
    parameters.rgdispidNamedArgs = &propertyPut;
    parameters.cNamedArgs = 1;
  }
  ExceptionInfo exception;
  UINT badArgument = 0;
  return object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, result,
                       &exception, &badArgument);
}

class DispatchObject final : public AutomationObject {
 public:
  explicit DispatchObject(ComPtr<IDispatch> object) : object_(std::move(object)) {}

  std::unique_ptr<AutomationObject> callMethod(const Text& name,
                                               const std::vector<Text>& texts) override {
    Arguments arguments(texts);
    Variant result;
    if (FAILED(invoke(*object_.Get(), name, DISPATCH_METHOD, arguments, result.get()))) {
      return nullptr;
    }
    if (result.get()->vt != VT_DISPATCH || !result.get()->pdispVal) return nullptr;
    return std::make_unique<DispatchObject>(ComPtr<IDispatch>(result.get()->pdispVal));
  }

  bool callMethod(const Text& name) override {
    Arguments none;
    Variant ignored;
    return SUCCEEDED(invoke(*object_.Get(), name, DISPATCH_METHOD, none, ignored.get()));
  }

  bool writeProperty(const Text& name, const Text& value) override { return write(name, value); }
  bool writeProperty(const Text& name, int32_t value) override { return write(name, value); }

 private:
  template <typename Value>
  bool write(const Text& name, const Value& value) {
    Arguments arguments;
    arguments.add(value);
    return SUCCEEDED(invoke(*object_.Get(), name, DISPATCH_PROPERTYPUT, arguments, nullptr));
  }

  ComPtr<IDispatch> object_;
};

// A bare file name is a type library of the system, read from the system directory only.
std::wstring typeLibraryPath(const Text& file) {
  if (file.find_first_of("\\/:") != Text::npos) return widen(file);
  return systemFilePath(file);
}

std::optional<CLSID> findClass(ITypeLib& library, std::wstring_view className) {
  for (UINT index = 0, count = library.GetTypeInfoCount(); index < count; ++index) {
    TYPEKIND kind;
    if (FAILED(library.GetTypeInfoType(index, &kind)) || kind != TKIND_COCLASS) continue;
    BSTR rawName = nullptr;
    if (FAILED(library.GetDocumentation(static_cast<INT>(index), &rawName, nullptr, nullptr,
                                        nullptr))) {
      continue;
    }
    if (Bstr(rawName).view() != className) continue;

    ComPtr<ITypeInfo> info;
    TYPEATTR* attributes = nullptr;
    if (FAILED(library.GetTypeInfo(index, &info)) || FAILED(info->GetTypeAttr(&attributes))) {
      return std::nullopt;
    }
    const CLSID classId = attributes->guid;
    info->ReleaseTypeAttr(attributes);
    return classId;
  }
  return std::nullopt;
}

}  // namespace

std::unique_ptr<AutomationObject> Win32Automation::createObject(const Text& className,
                                                                const Text& typeLibraryFile) {
  // REGKIND_NONE: reading the library must not register it, which would write to the registry.
  ComPtr<ITypeLib> library;
  if (FAILED(LoadTypeLibEx(typeLibraryPath(typeLibraryFile).c_str(), REGKIND_NONE, &library))) {
    return nullptr;
  }
  const std::optional<CLSID> classId = findClass(*library.Get(), widen(className));
  if (!classId) return nullptr;
  ComPtr<IDispatch> object;
  if (FAILED(CoCreateInstance(*classId, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_PPV_ARGS(&object)))) {
    return nullptr;
  }
  return std::make_unique<DispatchObject>(std::move(object));
}

}  // namespace orv
