// The names of an object's faces by face, gathered in one pass over them: a
// lookup by face (ZynObject::GetFaceName) walks every name, so a lookup per
// face took minutes for an object of 156,800 faces, at save and at open.
#pragma once

#include "model/scene/ZynObject.h"

#include <QHash>
#include <QString>

// The first name of each face in name order, as GetFaceName gives it.
inline QHash<int, QString> ZynFaceNamesById(ZynObject& object)
{
    QHash<int, QString> names;
    QString name;
    int id = -1;
    object.BeginFaceIteration(name, id);
    for (bool end = name.isEmpty() && id < 0; !end; object.NextFaceName(name, id, end)) {
        if (!names.contains(id))
            names.insert(id, name);
    }
    return names;
}
