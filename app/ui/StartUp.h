#pragma once
// How the program starts: on the splash screen, or (a file opened from the
// desktop, `zorvex FILE`) straight on the device main menu of the file's
// model.
#include <string>

namespace zorvex {

// The splash screen, then the product menu.
void StartOnSplash();

// Selects the model (and variant) that the file's header names as the
// product buttons do, and shows that model's device main menu with the line
// naming the file, which its ConfigureCmd then opens. A file that cannot be
// read or is for no model this program configures gives its message (titled
// "Error!") and then the product menu. Nothing is written.
void StartWithFile(const std::string& path);

}  // namespace zorvex
