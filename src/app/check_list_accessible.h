#pragma once
// Check-box lists for assistive technology. A QListWidget exposes its items as table cells
// whose "Toggle" action selects them, so a screen reader cannot tick a check-box item. A list
// handed to ExposeCheckItems exposes each item as a check box instead: its state says whether
// it is ticked, and its "Toggle" (or "Press") action ticks or unticks it through the item, so
// the list's itemChanged runs the handler a click runs.
class QListWidget;

namespace dorvek {

// Returns the list.
QListWidget* ExposeCheckItems(QListWidget* list);

}  // namespace dorvek
