// Writes "quenorimport.xml", the processor settings of a project for the
// Quenor control application: one Device per processor with a flat list of
// Address/Value control points. Ostrel and the general family (Marrick and
// VESK types) use output-numbered labels; the Aldren family uses the path
// addresses of the networked processors. Five tables turn model texts (filter
// types, slopes, delay units, delay-integration presets) into the ids the
// control application expects.
//
// A value object: create it, call Export, discard it. Export refills every
// table, so no state carries over between calls. GUI thread; reads the
// project only.
#pragma once

#include <QMap>
#include <QString>

class QXmlStreamWriter;
class ZynDeviceConfigurationSettings;
class ZynOutputChannel;
class ZynProject;

class ZynQuenorExporter
{
public:
    ZynQuenorExporter() = default;

    // Writes the document for all processors of `project` at `path` (created
    // or truncated). False when the file cannot be opened or a write, flush or
    // close fails (a full disk), or without a project.
    bool Export(const ZynProject* project, const QString& path);

    // Each clears its table and inserts its rows in order.
    void InitProductPresets();
    void InitHighPassTypes();
    void InitLowPassTypes();
    void InitSlopes();

    // Id of `text` (exact, case-sensitive) in a table; 0 when absent.
    int GetDelayUnitId(const QString& text) const { return m_delayUnits.value(text, 0); }
    int GetLowPassTypeId(const QString& text) const { return m_lowPassTypes.value(text, 0); }
    int GetHighPassTypeId(const QString& text) const { return m_highPassTypes.value(text, 0); }
    int GetSlopeId(const QString& text) const { return m_slopes.value(text, 0); }
    int GetPresetId(const QString& text) const { return m_presets.value(text, 0); }
    // The delay-integration preset table as filled.
    QMap<QString, int> GetPresets() const { return m_presets; }

private:
    void InitDelayUnits();
    void WriteDevice(QXmlStreamWriter& xml, const ZynDeviceConfigurationSettings& processor) const;
    void WriteOstrelOutput(
        QXmlStreamWriter& xml, const ZynOutputChannel& output, int n, int parametricBands) const;
    void WriteGeneralOutput(
        QXmlStreamWriter& xml, const ZynOutputChannel& output, int n, int parametricBands) const;
    void WriteAldrenOutput(QXmlStreamWriter& xml, const ZynOutputChannel& output, int n) const;
    void WriteBeamControlArrays(QXmlStreamWriter& xml, const ZynDeviceConfigurationSettings& processor) const;

    QMap<QString, int> m_presets;
    QMap<QString, int> m_highPassTypes;
    QMap<QString, int> m_lowPassTypes;
    QMap<QString, int> m_slopes;
    QMap<QString, int> m_delayUnits;
};
