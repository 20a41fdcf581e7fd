// The help viewer: the program's help book in a window of its own process,
// serving the program's help calls from standard input until it ends.

#include "platform/help/help_viewer_qt.h"
#include "res/help_book.h"
#include "ui/toolkit.h"

#include <unistd.h>

int main(int /*argc*/, char* argv[]) {
    ui::Toolkit toolkit(argv);
    platform::HelpViewer viewer(res::QuayletHelpBook(), STDIN_FILENO);
    return viewer.Run();
}
