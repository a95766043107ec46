#pragma once

#include <QString>
#include <QStringList>

// Splits a runner's command line into words: blanks, tabs, CR and LF separate words; a quote
// opens a stretch up to the same quote; one outer pair of equal quotes around a word is removed;
// empty words are dropped.
QStringList splitCommandLine(const QString& commandLine);

// The file the IDE is started with, from the arguments after the program's name. Every argument
// names a file, also one that looks like an option ("-reverse"); a first "--" only ends the
// options, as a habit of the command line. Empty without a file.
QString startFileArgument(const QStringList& arguments);
