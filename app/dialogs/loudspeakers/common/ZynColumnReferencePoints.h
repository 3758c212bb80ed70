// The reference points a column loudspeaker can be placed by, in the order
// of the reference-point combo of the column insert page and settings panel.
#pragma once

#include <QComboBox>
#include <QString>

inline const char* const kColumnReferencePoints[]
    = { "Front of Loudspeaker", "Front Left Top", "Front Center Top", "Front Right Top", "Front Left Bottom",
          "Front Center Bottom", "Front Right Bottom", "Rear Left Top", "Rear Center Top", "Rear Right Top",
          "Rear Left Bottom", "Rear Center Bottom", "Rear Right Bottom", "CRDM" };

inline void AddColumnReferencePoints(QComboBox* combo)
{
    for (const char* text : kColumnReferencePoints)
        combo->addItem(QString::fromLatin1(text));
}
