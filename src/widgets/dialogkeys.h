#pragma once

class QDialog;

// Enter in a field of the dialog moves to the next field, as Tab does, and is
// swallowed. Enter on a push button presses it; on a radio button or check
// box it moves on to the next control after the button's group. Multi-line
// text boxes and lists keep their own Enter. Call after the dialog's
// controls are built.
void installEnterAsTab(QDialog* dialog);
