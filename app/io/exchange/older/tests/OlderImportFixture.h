// A project filled from a generated scenario document, for the tests of the
// section readers.
#pragma once

#include "OlderTestFiles.h"
#include "io/exchange/older/ZynTarvekXTParser.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"

#include <QTemporaryDir>

namespace OlderImport {

// Reads `body` (the children of the scenario root) into `project`.
inline void Read(ZynProject* project, const QByteArray& body,
    const ZynReplacementNameCallback& replacement = ZynReplacementNameCallback())
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scenario.xml"));
    OlderTestFiles::WriteFile(path, OlderTestFiles::Scenario(body));
    ZynTarvekXTParser parser(replacement);
    parser.ReadXMLData(project, path);
}

// A "layers" section of plain, visible, unlocked layers.
inline QByteArray Layers(const QList<QByteArray>& names)
{
    QByteArray text = "<layers>";
    for (const QByteArray& name : names)
        text += "<layer><layerName>" + name
            + "</layerName><visible>true</visible><locked>false</locked></layer>";
    return text + "</layers>";
}

// Every object of the project bearing `name`, with the layer holding it.
inline QList<QPair<ZynObject*, ZynLayer*>> ObjectsNamed(const ZynProject* project, const QString& name)
{
    QList<QPair<ZynObject*, ZynLayer*>> found;
    const ZynLayerManager* layers = project->GetLayerManager();
    for (int i = 0; i < layers->GetLayerCount(); ++i) {
        ZynLayer* layer = layers->GetLayerAt(i);
        for (auto it = layer->ObjectsBegin(); it != layer->ObjectsEnd(); ++it) {
            if (it->second->GetName() == name)
                found.append({ it->second, layer });
        }
    }
    return found;
}

} // namespace OlderImport
