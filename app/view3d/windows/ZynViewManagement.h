// The View Management dialog: lists the active project's custom saved views
// (through the canvas manager's viewports model) and renames or deletes
// them. Created once by the main window; closing only hides it.
#pragma once

#include <QDialog>

#include <memory>

class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QTreeView;
class QVBoxLayout;
class ZynCustomViewsModel;
class ZynViewportDelegate;

class ZynViewManagement : public QDialog
{
    Q_OBJECT
public:
    explicit ZynViewManagement(QWidget* parent = nullptr);
    ~ZynViewManagement() override;

    QTreeView* GetTree() const { return m_form->ViewPointTable; }
    ZynViewportDelegate* GetDelegate() const { return m_delegate; }

public slots:
    void onDeleteTriggered(const QModelIndex& index);
    void onEditTriggered(const QModelIndex& index);
    void onCloseWindowClicked();
    void on_okButton_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter on the focused Done button follow the dialog's key rules.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Form
    {
        QVBoxLayout* verticalLayout = nullptr;
        QTreeView* ViewPointTable = nullptr;
        QWidget* widget_4 = nullptr;
        QHBoxLayout* horizontalLayout_3 = nullptr;
        QSpacerItem* horizontalSpacer = nullptr;
        QPushButton* okButton = nullptr;
    };
    void SetupForm();
    void Done();

    std::unique_ptr<Form> m_form;
    ZynCustomViewsModel* m_customViews = nullptr;
    ZynViewportDelegate* m_delegate = nullptr;
    bool m_closing = false;
};
