// Writer and reader of "project.xml": units, environment, grid, project
// properties and the other project-wide settings groups under the root
// "TARVEK3D". The groups are written in a fixed order and read in another.
#pragma once

#include "io/project/ZynProjectLoadData.h"

#include <QString>

class QDomDocument;
class QDomElement;
class QXmlStreamWriter;
class ZynProject;

class ZynProjectXMLParser
{
public:
    // `projectName` is given to a project that has no name when it is written.
    explicit ZynProjectXMLParser(QString projectName);

    // False when the file cannot be opened or any write to it fails.
    bool WriteXMLData(ZynProject* project, QString path, bool templateFlag);
    // Reads the file into the project being opened; sets the application's
    // units and model-space limits. A file that does not parse changes nothing
    // and gives the default load data.
    ZynProjectLoadData ReadXMLData(ZynProject* project, QString path);

    // What a geometry import needs of another project's file: its grid limits
    // in the file's distance unit, the factor from that unit to metres, and a
    // spec of each layer that holds no drawing, with the import mark set.
    // Changes nothing of the application; a file that does not parse gives
    // the default load data.
    ZynProjectLoadData ReadGeometryLimitsAndLayers(QString path);

    // True when the file parses and its root element is "TARVEK3D".
    static bool IsProjectFile(QString path);

    struct WriteContext
    {
        QXmlStreamWriter& xml;
        ZynProject* project;
        double metresToUnit; // f: metres to the current distance unit
        bool templateFlag;
    };
    struct ReadContext
    {
        const QDomDocument& document;
        const QDomElement& root;
        ZynProject* project;
        ZynProjectLoadData& load;
    };
    using GroupWriter = void (*)(const WriteContext&);
    using GroupReader = void (*)(const ReadContext&);

private:
    QString m_projectName;
};
