#pragma once

// Registers the about box and the donation dialog with the form registry.
void registerSetupForms();
