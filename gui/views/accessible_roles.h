#pragma once

namespace virdal {

// Tells Qt's accessibility what the program's widgets are where Qt's own reading would mislead a
// screen reader: an option button is a radio button though the program, not Qt, keeps its group's
// choice (Qt announces a button that is not auto-exclusive as a check box), and the window of the
// modal form is a dialog whose texts are its description, so that they are read when it appears.
// Installing again changes nothing.
void InstallAccessibleRoles();

}  // namespace virdal
