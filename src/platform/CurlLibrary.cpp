#include "platform/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <type_traits>

namespace {

struct Libraries {
  std::mutex mutex;
  QByteArray soname = CurlLibrary::kSoname;
  std::map<QByteArray, std::unique_ptr<CurlLibrary>> opened;
};

// Never destroyed: a transfer on another thread may still be in its calls while the
// program's statics are torn down.
Libraries& libraries() {
  static Libraries* const state = new Libraries;
  return *state;
}

}  // namespace

void CurlLibrary::setSoname(const QByteArray& soname) {
  Libraries& state = libraries();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.soname = soname.isEmpty() ? QByteArray(kSoname) : soname;
}

QByteArray CurlLibrary::soname() {
  Libraries& state = libraries();
  const std::lock_guard<std::mutex> lock(state.mutex);
  return state.soname;
}

const CurlLibrary* CurlLibrary::open(QString* reason) {
  Libraries& state = libraries();
  // Held through curl_global_init too, which libcurl asks to be called once, before any
  // other call, while no other thread is in the library.
  const std::lock_guard<std::mutex> lock(state.mutex);
  const QByteArray soname = state.soname;
  if (const auto found = state.opened.find(soname); found != state.opened.end()) return found->second.get();

  const auto failed = [&](const QString& why) -> const CurlLibrary* {
    if (reason) *reason = QStringLiteral("libcurl (%1) %2").arg(QString::fromLocal8Bit(soname), why);
    return nullptr;
  };
  const auto lastError = [] {
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
  };
  dlerror();
  // A handle that fails below stays open too: its constructors have run, and what they
  // registered may point into it.
  void* const handle = dlopen(soname.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return failed(QStringLiteral("could not be loaded: %1").arg(lastError()));

  auto library = std::make_unique<CurlLibrary>();
  QString missing;
  const auto take = [&](auto& call, const char* name) {
    if (!missing.isEmpty()) return;
    dlerror();
    void* const symbol = dlsym(handle, name);
    if (symbol)
      call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(symbol);
    else
      missing = lastError();
  };
  take(library->globalInit, "curl_global_init");
  take(library->easyInit, "curl_easy_init");
  take(library->easySetopt, "curl_easy_setopt");
  take(library->easyGetinfo, "curl_easy_getinfo");
  take(library->easyCleanup, "curl_easy_cleanup");
  take(library->easyStrerror, "curl_easy_strerror");
  take(library->multiInit, "curl_multi_init");
  take(library->multiSetopt, "curl_multi_setopt");
  take(library->multiCleanup, "curl_multi_cleanup");
  take(library->multiAddHandle, "curl_multi_add_handle");
  take(library->multiRemoveHandle, "curl_multi_remove_handle");
  take(library->multiSocketAction, "curl_multi_socket_action");
  take(library->multiInfoRead, "curl_multi_info_read");
  if (!missing.isEmpty()) return failed(QStringLiteral("could not be loaded: %1").arg(missing));
  // Never paired with curl_global_cleanup: the library stays for the rest of the process.
  if (library->globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return failed(QStringLiteral("could not be initialised"));
  return state.opened.emplace(soname, std::move(library)).first->second.get();
}
