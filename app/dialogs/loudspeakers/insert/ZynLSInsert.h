// The "Insert Loudspeaker" dialog: a chooser of system kinds, the name and
// layer of the system to insert, and one insert page per kind of which the
// current one receives the buttons. The dialog gathers the pages' signals
// into its own, to which the main window and its panels connect.
#pragma once

#include "common/ZynCommonUtils.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertHost.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertPages.h"
#include "model/scene/ZynObjectPropertiesMapper.h"

#include <QDialog>
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <array>
#include <string>

class ZynSystemLoudSpeakerArray;
Q_DECLARE_OPAQUE_POINTER(ZynSystemLoudSpeakerArray*)
Q_DECLARE_METATYPE(ZynSystemLoudSpeakerArray*)
Q_DECLARE_METATYPE(std::string)

namespace Ui {
class ZynLSInsert;
}

class ZynLSInsert : public QDialog, public ZynLSInsertHost
{
    Q_OBJECT

public:
    // `factory` makes the seven pages; empty means the program's pages.
    explicit ZynLSInsert(QWidget* parent = nullptr, const ZynLSInsertPageFactory& factory = {});
    ~ZynLSInsert() override;

    // Rebuilds the kind chooser for an application mode (0 development,
    // 1 in-house, 2 public) and keeps the chosen kind when still offered.
    void ApplyProjectMode(int mode);
    // LoadDefaults of every page.
    void ReloadPages();
    // The active project's insertable layers, its current layer selected;
    // no page hears of it. Without an active project the list stays.
    void RefreshLayers();
    // A point in metres, given to every page in the display distance unit.
    void SetInsertPosition(ZynCommonUtils::Point3D point);
    void ResetInsertPosition();
    // Clears the applied flags and deletes every page's own preview object.
    void ResetPages();
    // Renames of output channels (processor to old to new channel name) and
    // of processors (old to new name), passed to every page.
    void UpdateOutputChannelOptions(const QHash<QString, QHash<QString, QString>>& renames);
    void UpdateProcessorOptions(const QHash<QString, QString>& renames);
    // Whether the current page's position lies inside the model-view axis
    // limits (with a warning when not); false without a current page.
    bool CheckAxisLimits();

    // The page of a kind and the page that is current (null between switches).
    ZynLSInsertBase* GetPage(ZynLSInsertPageKind kind) const;
    ZynLSInsertBase* GetCurrentPage() const { return m_currentPage; }

    // ZynLSInsertHost
    QString GetLayerName() const override;
    QString GetSystemName() const override;
    void SetLayerName(const QString& name) override;

signals:
    void loudspeakerInserted(QString, QString, bool, ZYN_INVENTORY_TYPE);
    void insertVESKSignalProcessor(QString, QString);
    void updateLStransform(QString);
    void speakerCountUpdated(ZynSystemLoudSpeakerArray*, double, double);
    void loudspeakerUpdatedFromObjSettings(ZynSystemLoudSpeakerArray*);
    void UpdateApplySettings();
    void modelsChangedUpdate(ZynSystemLoudSpeakerArray*);
    void ElectricalConsumptionValueChanged(int);
    void LoudspeakerLayerChanged(std::string);
    void ObjectLayerChanged(std::string);
    void UpdateLSName(QString);
    void speakerNameChanged(QString, QString);
    void DelayCheckBoxClicked(bool, double, QString, QString, QString, QString);
    void modelsChangedUpdateVesk(QString, QString);
    // The object ids of the loudspeakers the individual page replaces.
    void individualLoudspeakerApply(QStringList);

public slots:
    void CancelOtherLS();
    void onSpeakerNameChanged(const QString& name) override;
    void on_pageSwitch_currentIndexChanged(const QString& text);
    void on_insertObjectName_textEdited(const QString& text);
    void on_layersComboBox_currentIndexChanged(int index);
    void on_okBtn_clicked();
    void on_cancelBtn_clicked();
    void on_applyBtn_clicked();
    void on_revertBtn_clicked();
    void on_riggingReportBtn_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ZynLSInsertBase* page(ZynLSInsertPageKind kind) const { return m_pages[size_t(kind)]; }
    void ConnectPages();
    void RemovePreviewObjects();
    void ShowAxisLimitsWarning() const;

    Ui::ZynLSInsert* ui;
    ZynLSInsertBase* m_currentPage = nullptr;
    std::array<ZynLSInsertBase*, 7> m_pages {};
};
