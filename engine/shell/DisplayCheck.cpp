#include "engine/shell/DisplayCheck.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/WholeFile.h"
#include "engine/shell/ExitStatus.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Without a runtime folder the Wayland library cannot connect, and when SDL tries it anyway it
// prints its own complaint before the game can say "no display". Left out of SDL's list then,
// unless the player named a driver.
void LeaveOutWaylandWithoutRuntimeFolder() {
  if (SDL_getenv("SDL_VIDEODRIVER")) return;
  const char* runtimeFolder = SDL_getenv("XDG_RUNTIME_DIR");
  const char* socket = SDL_getenv("WAYLAND_DISPLAY");
  if ((runtimeFolder && runtimeFolder[0] == '/') || (socket && socket[0] == '/')) return;
  std::string others;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name != "wayland") others += (others.empty() ? "" : ",") + name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
}

}  // namespace

std::optional<std::string> CheckDisplay() {
  LeaveOutWaylandWithoutRuntimeFolder();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return std::string("no display; use --headless (") + SDL_GetError() + ")";
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
  const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (invisible && !chosen) return std::string("no display; use --headless");
  return std::nullopt;
}

void ReportLostDisplay(const std::string& command) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The handler may only write what is ready: the line is made here. The window system's
  // handler is one for the whole process, and so is this line.
  static char line[128] = "";
  std::snprintf(line, sizeof line, "%s: the window system went away\n", command.c_str());
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // SDL has loaded the X library already; asking for it again only finds it.
  void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!x11) return;
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(x11, "XSetIOErrorHandler"));
  if (!set) return;
  // The library ends the program when the handler returns, so the handler ends it first; only
  // what is safe after a lost connection is done here.
  set([](void*) -> int {
    [[maybe_unused]] const ssize_t written = ::write(2, line, std::strlen(line));
    // The log and trace are left as they were, with no temporary file beside them.
    RemoveUnfinishedFiles();
    _exit(kExitDisplayLost);
  });
#else
  (void)command;
#endif
}

}  // namespace engine
