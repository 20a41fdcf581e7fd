#pragma once
// A dialog or message box that closes makes its owner the active window
// again when the owner was active as it opened, as Windows does. The window
// manager would hand the focus to another program's window instead, since
// the dock stays out of the task bar, and the keys the user went on typing
// would land there.

class QWidget;

namespace platform {

// From now on MODAL, a window owned by another, gives the activation back
// to its owner each time it hides, when the owner had it as MODAL showed.
void ReturnActivationToOwner(QWidget& modal);

} // namespace platform
