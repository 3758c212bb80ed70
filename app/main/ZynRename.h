// The rename pop-up: one frameless instance for the whole program that
// collects a new name and hands it, with the kind of rename and the caller's
// context string, to whoever listens. The listener validates, applies and
// closes it.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

enum ZYN_CUSTOM_RENAME_POP_UP {
    ZYN_RENAME_OBJECT = 0,
    ZYN_RENAME_TRACE = 1,
    ZYN_RENAME_LAYER_MEMORY = 2,
    ZYN_RENAME_NONE = 3
};

class ZynRename : public QWidget
{
    Q_OBJECT
public:
    static ZynRename* GetInstance();
    static void DeleteInstance();

    // False, nothing changed, while the pop-up is visible.
    bool ShowPopup(
        ZYN_CUSTOM_RENAME_POP_UP kind, const QString& currentName, const QString& context, QWidget* anchor);
    ZYN_CUSTOM_RENAME_POP_UP GetKind() const { return m_kind; }
    QString GetOriginalName() const { return m_originalName; }

signals:
    void renameOpSuccess(QString newName, ZYN_CUSTOM_RENAME_POP_UP kind, QString context);
    void renameOpCanceled(ZYN_CUSTOM_RENAME_POP_UP kind);

public slots:
    void on_renameBtn_clicked();
    void on_cancelBtn_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    ZynRename();
    ~ZynRename() override;

    static ZynRename* s_instance;
    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    ZYN_CUSTOM_RENAME_POP_UP m_kind = ZYN_RENAME_NONE;
    QString m_originalName;
    QString m_renameContext;
};
