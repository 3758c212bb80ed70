// Writes the control points that a connected processor publishes into the
// processor model and announces each change. Sends nothing.
#pragma once

#include "processors/model/ZynControlPointMap.h"

#include <QMetaType>
#include <QObject>
#include <QString>

class ZynDeviceConfigurationSettings;
class ZynOutputChannel;

Q_DECLARE_METATYPE(ZYN_QUENOR_SUBS_DATA)

class ZynControlPointParser : public QObject
{
    Q_OBJECT

public:
    explicit ZynControlPointParser(QObject* parent = nullptr);

    // Target of the following control points (not owned); null is ignored and
    // the previous target stays.
    void SetDevice(ZynDeviceConfigurationSettings* configuration);
    // Forgets the target: nothing is written or announced until the next SetDevice.
    void ClearDevice();
    ZynDeviceConfigurationSettings* GetDevice() const { return m_configuration; }

    // `output` is the 0-based output (or array) number; `block` the fourth path
    // element, `index` the element before the last, `root` the second; `line`
    // the line as received, for the log. A number that does not read as one,
    // or lies outside the range of the control that shows it, and a switch
    // that is neither "true" nor "false", is ignored and logged; a name is cut
    // to the name fields' length.
    void ProcessControlPoint(int output, const QString& parameter, const QString& value, const QString& block,
        const QString& index, const QString& root, const QString& line = QString());

    // Converts through milliseconds with the per-unit factors of the delay
    // units; an unknown unit on either side gives 0.
    static float ConvertDelay(float value, const QString& toUnit, const QString& fromUnit);

    void NotifyProcessorSettingsUI(int output, const QString& parameter, const QString& index,
        const QString& block, ZYN_QUENOR_SUBS_DATA kind);

signals:
    void UpdateProcessorSettingsUI(int output, QString parameter, QString index, QString deviceName,
        QString block, ZYN_QUENOR_SUBS_DATA kind);

private:
    // Each returns false when the record it needs is missing: nothing changed,
    // nothing to announce. `flag` is the value read as a switch, for the
    // switches only.
    bool ApplyParameter(ZynOutputChannel& channel, ZYN_QUENOR_SUBS_DATA kind, const QString& value, bool flag,
        const QString& block, const QString& index);
    bool ApplyBlock(ZynOutputChannel& channel, ZYN_QUENOR_SUBS_DATA kind, const QString& parameter,
        const QString& value, bool flag, const QString& index);
    // Logs the current line as ignored; false.
    bool Ignore() const;
    void ProcessBeamControlArray(const QString& parameter, const QString& value, bool flag,
        const QString& block, const QString& index);

    ZynDeviceConfigurationSettings* m_configuration = nullptr;
    QString m_line;
};
