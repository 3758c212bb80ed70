// Name tables of the processor control points: model names to the integers
// that travel in the text protocol, and control-point names to their kind.
// Filled once; read on the GUI thread.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

// Kind of a control point: 1 to 8 parameters of an output, 9 to 16 blocks of
// an output, 17 the beam-control array branch.
enum ZYN_QUENOR_SUBS_DATA {
    SUBS_MUTE = 1,
    SUBS_GAIN = 2,
    SUBS_DELAY = 3,
    SUBS_POLARITY_REVERSAL = 4,
    SUBS_EQUALIZATION_BYPASS = 5,
    SUBS_NAME = 6,
    SUBS_DELAY_TYPE = 7,
    SUBS_BYPASS = 8,
    SUBS_HIGHPASS = 9,
    SUBS_LOWPASS = 10,
    SUBS_ATMOSPHERIC = 11,
    SUBS_DELAY_INTEGRATION = 12,
    SUBS_EQ = 13,
    SUBS_VELFORM = 14,
    SUBS_ALLPASS = 15,
    SUBS_BEAM_CONTROL_ALLPASS = 16,
    SUBS_BEAM_CONTROL_ARRAY = 17
};

class ZynControlPointMap : public QObject
{
    Q_OBJECT

public:
    enum Table {
        DelayIntegrationPresets,
        HighPassTypes,
        LowPassTypes,
        DelayUnits,
        Slopes,
        BeamControlProductTypes,
        BeamControlTypes
    };

    static ZynControlPointMap* GetInstance();

    // The value stored under `name`, 0 when the table has no such name.
    int GetValue(Table table, const QString& name) const;
    // The first name, in key order, whose value is `value`; empty when none.
    QString GetName(Table table, int value) const;
    // Exact match of a control-point name; no kind for any other text.
    std::optional<ZYN_QUENOR_SUBS_DATA> GetKind(const QString& name) const;
    int GetCount(Table table) const;

private:
    ZynControlPointMap();

    QMap<QString, int> m_presets;
    QMap<QString, int> m_highPassTypes;
    QMap<QString, int> m_lowPassTypes;
    QMap<QString, int> m_delayUnits;
    QMap<QString, int> m_slopes;
    QMap<QString, int> m_productTypes;
    QMap<QString, int> m_beamControlTypes;
    QMap<QString, int> m_kinds;

    const QMap<QString, int>& TableMap(Table table) const;
};
