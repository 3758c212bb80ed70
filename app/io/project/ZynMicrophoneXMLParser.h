// "microphone.xml": the project's microphones with their names, positions,
// layers and identities. Written on every save, read on every open after the
// loudspeakers; the parser keeps no state between calls.
#pragma once

#include "io/project/ZynProjectLoadData.h"

#include <QString>

class ZynProject;
class ZynSystemAddOperations;

class ZynMicrophoneXMLParser
{
public:
    // `add`: the add operation the reader calls (not owned); null takes the project's.
    explicit ZynMicrophoneXMLParser(const ZynSystemAddOperations* add = nullptr);

    // False when the file cannot be written completely.
    bool WriteXMLData(ZynProject& project, const QString& path);
    // Adds the file's microphones to the project; problems are logged or shown.
    void ReadXML(ZynProject& project, const QString& path, const ZynProjectLoadData& load);

private:
    const ZynSystemAddOperations* m_add;
};
