/*
 * Turns the older product's model names into this program's through a fixed table of name pairs,
 * copied into each object when it is built and searched by exact match, with the project-file
 * reader's accessory fix applied to the outcome.
 */
#include "io/exchange/older/ZynLegacyModelNames.h"

#include "io/project/ZynLoudspeakerXMLParser.h"

ZynLegacyModelNames::ZynLegacyModelNames()
{
    // Older name left, current name right. Several older names may share one current name, as the
    // two "310-SUBRA front facing" rows do, so the table cannot be searched backwards.
    static const char* const table[][2] = {
        { "HARL-TAMSIN/420 (420 forward)", "HARL-TAMSIN-420 (420 forward)" },
        { "HARL-TAMSIN/420 (420 rearward)", "HARL-TAMSIN-420 (420 rearward)" },
        { "HARL-TAMSIN/420 (TAMSIN forward)", "HARL-TAMSIN-Forward" },
        { "HARL-TAMSIN/420 (TAMSIN rearward)", "HARL-TAMSIN-Rearward" },
        { "HARL-PELTO (310 forward)", "HARL-PELTO(310 forward)" },
        { "HARL-PELTO (310 rearward)", "HARL-PELTO(310 rearward)" },
        { "HARL-PELTO (TOVA-310/310 forward)", "HARL-PELTO(TOVA-310-310 forward)" },
        { "HARL-PELTO (TOVA-310/310 rearward)", "HARL-PELTO(TOVA-310-310 rearward)" },
        { "DOLK-QUILL/BRASK", "DOLK-QUILL-M/BRASK" },
        { "DOLK-QUILL/VERRO", "DOLK-QUILL-M/VERRO" },
        { "VRAK-QUILL forward", "VRAK-QUILL-Forward" },
        { "VRAK-QUILL rearward", "VRAK-QUILL-Rearward" },
        { "VRAK-BRASK forward", "VRAK-BRASK-Forward" },
        { "VRAK-BRASK rearward", "VRAK-BRASK-Rearward" },
        { "HARL-TAMSIN/420 (Ground Stack)", "HARL-TAMSIN (Ground Stack)" },
        { "530-SUBRA front facing (Ground Stack)", "530-SUBRA" },
        { "310-SUBRA front facing, middle slot (CADDO forward, Ground Stack)", "310-SUBRA" },
        { "310-SUBRA front facing (Ground Stack)", "310-SUBRA" },
        { "420-SUBRA front facing (Ground Stack)", "420-SUBRA" },
        { "420-SUBRA front facing (TAMSIN forward, Ground Stack)", "420-SUBRA" },
        { "KT-6slim (Weather Protect)", "KT-6slim WP" },
        { "PZL-15AC", "PZL-15 AC" },
    };
    for (const auto& row : table)
        m_rows.append({ QString::fromLatin1(row[0]), QString::fromLatin1(row[1]) });
}

QString ZynLegacyModelNames::Resolve(const QString& name) const
{
    // Starts as the input, so a name without a row still goes through the accessory step.
    QString resolved = name;
    for (const auto& row : m_rows) {
        // Compares with `name`, not with `resolved`, so one row's result is not fed into another;
        // case and blanks count.
        if (!row.first.isEmpty() && row.first == name) {
            resolved = row.second;
            break;
        }
    }
    // The grid rows above lack the blank that the speaker data and our own
    // files use; the project-file reader's accessory table adds it.
    ZynLoudspeakerXMLParser::FixAccessoryNames(resolved);
    return resolved;
}
