// Base of every page of the loudspeaker insert dialog. The dialog drives all
// its pages through this type: the four page operations and the five button
// slots below, then the further operations the dialog calls, which default
// to nothing so that a page overrides only those it has. The host is the
// dialog given as parent; the accessors pass through to its name and layer
// fields.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class ZynLSInsertHost;
class ZynSystemLoudSpeakerArray;

class ZynLSInsertBase : public QWidget
{
    Q_OBJECT

public:
    // No window flags; `parent` becomes the host when it implements
    // ZynLSInsertHost.
    explicit ZynLSInsertBase(QWidget* parent);
    ~ZynLSInsertBase() override;

    // The page's content widget, which the host moves into its page area.
    virtual QWidget* GetInsertWidget() = 0;
    // The reference position, already in the display distance unit.
    virtual void SetReferencePosition(double x, double y, double z) = 0;
    // Whether the reference position lies inside the model-view axis limits.
    virtual bool IsInsideAxisLimits() = 0;
    // Puts the page's preview object on the host's layer.
    virtual void SetPreviewLayer() = 0;

public slots:
    virtual void onApply() = 0;
    virtual void onAccept() = 0;
    virtual void onRevert() = 0;
    virtual void onCancel() = 0;
    virtual void onRiggingReport();

public:
    // Operations the host calls on every page; the defaults do nothing.
    virtual void LoadDefaults();
    virtual void RemovePreviewObject();
    virtual void DeletePreviewObject();
    virtual QString GetDefaultSystemName();
    virtual void ShowPreview();
    virtual void RefreshModelList();
    virtual void UpdateRiggingStatus();
    virtual void UpdateElectricalStatus();
    virtual void RecalculateArray();
    virtual void ResetPreviewCamera();
    // Channel renames: processor name to (old channel name to new name). A
    // page with an element table passes them to it; other pages override.
    virtual void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames);
    // Processor renames: old name to new name; passed on like the above.
    virtual void UpdateProcessorOptions(const QHash<QString, QString>& renames);
    virtual void ApplyProjectMode(int mode);
    // 0 single loudspeaker, 1 uncoupled array.
    virtual void SetUncoupledArrayMode(int mode);
    // The array the page inserted since the dialog's use began, or null.
    virtual ZynSystemLoudSpeakerArray* GetInsertedSystem() const;

    // Host accessors; without a host they give empty texts and do nothing.
    QString GetLayerName() const;
    QString GetSystemName() const;
    void SetLayerName(const QString& name);
    void SetSystemName(const QString& name);

protected:
    ZynLSInsertHost* host() const { return m_host; }

private:
    ZynLSInsertHost* m_host = nullptr;
};
