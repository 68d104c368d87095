// The chooser in which the user picks the folder of components.
#pragma once

#include <optional>
#include <string>

// Shows the chooser, opened at `start`, until the user picks a folder (its
// path) or cancels (nothing).
std::optional<std::string> ChooseComponentFolder(const std::string& start);
