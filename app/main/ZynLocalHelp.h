// The local copy of the help: the pages shipped with the program are copied
// into the "Help" folder of the application-data folder when they are
// missing there; pages already present are never overwritten.
#pragma once

#include <QString>

namespace ZynLocalHelp {

// The folder of the shipped help next to the program ("Help") or under the
// installed data prefix ("../share/tarvek3d/Help"); empty when neither exists.
QString ShippedHelpFolder(const QString& programFolder);
// Copies every file of `source` (sub-folders included) that `target` lacks;
// answers the number of files copied. A missing source copies nothing.
int CopyMissingPages(const QString& source, const QString& target);
// The start-up step: the shipped pages into "<app-data>/Help".
int InstallLocalHelp();

} // namespace ZynLocalHelp
