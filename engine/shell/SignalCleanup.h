#pragma once
// A run stopped by a signal (Ctrl-C, a kill) dies by it as before, but first removes the
// temporary files of the log and trace it was writing, so their old files stand alone. For the
// headless loop: in a window SDL turns these signals into a request to quit.

namespace engine {

void RemoveUnfinishedFilesOnSignal();

}  // namespace engine
