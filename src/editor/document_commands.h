#pragma once

#include "app/app.h"

// Open, save, the new-file command, close, edit commands, font size, cp1251, HTML export.
void SpeedButton4Click(App& app);  // Open
void SpeedButton7Click(App& app);  // Save
void BitBtn5Click(App& app);       // Save as
void SpeedButton17Click(App& app); // new file "first.java"
void MenuItem9Click(App& app);     // Close
void MenuItem1Click(App& app);     // Cut
void MenuItem2Click(App& app);     // Copy
void MenuItem3Click(App& app);     // Paste
void MenuItem61Click(App& app);    // Delete
void MenuItem62Click(App& app);    // Select all
void MenuItem51Click(App& app);    // Undo
void MenuItem52Click(App& app);    // Redo
void Button2Click(App& app);       // larger font
void Button3Click(App& app);       // smaller font
void Convertcp1251toutf8(App& app);
void MenuItem19Click(App& app); // cp1251 -> UTF-8 (context menu)
void MenuItem30Click(App& app); // cp1251 -> UTF-8 (menu)
void MenuItem75Click(App& app); // Export to HTML
