#pragma once

class QComboBox;

namespace platform {

// A drop-down list without typing (a product list): while the user is typing a name, a space is
// part of it, and the list moves on to the first item with the typed beginning as it does for
// letters. A space that comes when nothing is being typed opens the list, as before.
void typeWholeNames(QComboBox *list);

// An editable combo of fixed entries (the months): a click on its text opens the list, and Up,
// Down, Home and End move through the entries from the one typed or chosen; typing stays as it is.
void pickEntries(QComboBox *combo);

} // namespace platform
