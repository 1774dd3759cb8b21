#pragma once

// Installs the save and print dialogs behind the views' Save and Print commands.
void registerOutputDialogs();
