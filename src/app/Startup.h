#pragma once

class QApplication;

// The start sequence; returns the program's exit status. On a failed data-module start it
// shows one message naming the file and the database's message, writes it to standard error
// and returns a non-zero status, having changed no database file.
int runProgram(QApplication &app);

// Application-wide settings every start makes before any window: title, pt_BR locale, Qt's own
// texts in Portuguese, the program's style.
void initApplication(QApplication &app);
