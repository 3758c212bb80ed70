#include "panels/ZynAboutTarvek3D.h"

#include "common/ZynUISettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

// Decoded with QString::fromLatin1 in the constructor, so the text must stay within Latin-1.
const char* const ZynAboutTarvek3D::MakerName = "Tarvek";

// The box's form.
class Ui_ZynAboutTarvek3D
{
public:
    // These pointers are null until setupUi runs and own nothing: the Qt parent of each object
    // deletes it, so the form must not.
    QGridLayout* gridLayout = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QWidget* widget_2 = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QWidget* widget_4 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QPushButton* Tarvek3DLogo = nullptr;
    QWidget* widget_5 = nullptr;
    QLabel* label_3 = nullptr;
    QWidget* widget_6 = nullptr;
    QTextEdit* textEdit = nullptr;
    QWidget* widget_7 = nullptr;
    QHBoxLayout* horizontalLayout_5 = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* pushButton_2 = nullptr;

    // Call once per dialog: a second call would build another tree and try to put a second layout
    // on the dialog. Parents are created before their children because child() and grid() need the
    // parent at construction.
    void setupUi(QDialog* dialog)
    {
        if (dialog->objectName().isEmpty())
            dialog->setObjectName(QStringLiteral("ZynAboutTarvek3D"));
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->setModal(true);
        dialog->resize(717, 428);
        // Equal minimum and maximum sizes pin the box at 717 by 428, so the pixel sizes below need
        // no handling for a resize.
        dialog->setMinimumSize(717, 428);
        dialog->setMaximumSize(717, 428);
        dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        dialog->setStyleSheet(QString());

        gridLayout = grid(dialog, "gridLayout");
        widget = child<QWidget>(dialog, "widget");
        gridLayout->addWidget(widget, 0, 0);
        gridLayout_3 = grid(widget, "gridLayout_3");
        widget_2 = child<QWidget>(widget, "widget_2");
        widget_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        gridLayout_3->addWidget(widget_2, 0, 0);
        gridLayout_2 = grid(widget_2, "gridLayout_2");
        gridLayout_2->setContentsMargins(5, 0, 5, 0);

        widget_4 = child<QWidget>(widget_2, "widget_4");
        // The heights are matched to the fixed box: at most 351 here plus 70 for the footer (a 50
        // pixel logo and margins of 10 above and below) makes 421, which fits in 428.
        widget_4->setMaximumSize(709, 351);
        // A style sheet without a selector also applies to descendants, so the logo button,
        // widget_5 and widget_6 each set border:none to keep the frame on this panel alone.
        widget_4->setStyleSheet(QStringLiteral("border: 1px solid #222222; background: #3a3a3a;"));
        verticalLayout_3 = new QVBoxLayout(widget_4);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setSpacing(0);
        verticalLayout_3->setContentsMargins(5, 30, 5, 20);
        Tarvek3DLogo = child<QPushButton>(widget_4, "Tarvek3DLogo");
        Tarvek3DLogo->setFlat(true);
        Tarvek3DLogo->setStyleSheet(QStringLiteral("border:none;"));
        Tarvek3DLogo->setIconSize(QSize(120, 40));
        verticalLayout_3->addWidget(Tarvek3DLogo);

        widget_5 = child<QWidget>(widget_4, "widget_5");
        widget_5->setStyleSheet(QStringLiteral("border:none;"));
        auto* taglineLayout = new QHBoxLayout(widget_5);
        taglineLayout->setContentsMargins(5, 0, 5, 20);
        label_3 = child<QLabel>(widget_5, "label_3");
        label_3->setAlignment(Qt::AlignCenter);
        label_3->setFont(pixelFont(18));
        taglineLayout->addWidget(label_3);
        verticalLayout_3->addWidget(widget_5);

        widget_6 = child<QWidget>(widget_4, "widget_6");
        widget_6->setStyleSheet(QStringLiteral("border:none;"));
        auto* noticeLayout = new QHBoxLayout(widget_6);
        noticeLayout->setSpacing(0);
        noticeLayout->setContentsMargins(20, 0, 20, 0);
        textEdit = child<QTextEdit>(widget_6, "textEdit");
        textEdit->setFont(pixelFont(14));
        textEdit->setReadOnly(true);
        // With both scroll bars off there is no visible hint of hidden text, so a longer notice
        // has to be checked against the space left here.
        textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        textEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        noticeLayout->addWidget(textEdit);
        verticalLayout_3->addWidget(widget_6);
        gridLayout_2->addWidget(widget_4, 0, 0);

        widget_7 = child<QWidget>(widget_2, "widget_7");
        widget_7->setMinimumWidth(710);
        horizontalLayout_5 = new QHBoxLayout(widget_7);
        horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
        horizontalLayout_5->setSpacing(0);
        horizontalLayout_5->setContentsMargins(10, 10, 10, 10);
        // Created without a parent; addLayout below hands it to horizontalLayout_5, which then
        // owns it.
        auto* copyrightLayout = new QVBoxLayout();
        copyrightLayout->setSpacing(10);
        label_4 = child<QLabel>(widget_7, "label_4");
        QFont bold = pixelFont(10);
        bold.setBold(true);
        label_4->setFont(bold);
        copyrightLayout->addWidget(label_4);
        horizontalLayout_5->addLayout(copyrightLayout);
        horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        // A QLabel in spite of its name. The pixmap is not scaled to the label, so the image
        // should fit 155 by 50.
        pushButton_2 = child<QLabel>(widget_7, "pushButton_2");
        pushButton_2->setFixedSize(155, 50);
        horizontalLayout_5->addWidget(pushButton_2);
        gridLayout_2->addWidget(widget_7, 1, 0);

        // Must come last, since retranslateUi dereferences the widgets created above.
        retranslateUi(dialog);
    }

    void retranslateUi(QDialog* dialog)
    {
        const auto tr
            = [](const char* text) { return QCoreApplication::translate("ZynAboutTarvek3D", text); };
        dialog->setWindowTitle(QString());
        dialog->setStatusTip(QString());
        dialog->setAccessibleName(QStringLiteral("about_dialog"));
        widget->setAccessibleName(QStringLiteral("about_Widget1"));
        widget_2->setAccessibleName(QStringLiteral("about_Widget2"));
        widget_4->setAccessibleName(QStringLiteral("about_Widget3"));
        label_3->setAccessibleName(QStringLiteral("about_label1"));
        widget_6->setAccessibleName(QStringLiteral("widgets"));
        textEdit->setAccessibleName(QStringLiteral("about_textEdit"));
        widget_5->setAccessibleName(QString());
        label_3->setText(tr("System Design and Prediction Tool"));
        Tarvek3DLogo->setText(QString());
        label_4->setText(tr("Copyright"));
        textEdit->setHtml(QStringLiteral("<p></p>"));
    }

private:
    // Creates a W owned by parent and names it, so that it can be found by object name or matched
    // in a style sheet.
    template <class W> static W* child(QWidget* parent, const char* name)
    {
        auto* w = new W(parent);
        w->setObjectName(QString::fromLatin1(name));
        return w;
    }

    // Constructing the layout with owner installs it on that widget. Spacing and margins are
    // zeroed because the style's defaults would otherwise take room at each nesting level.
    static QGridLayout* grid(QWidget* owner, const char* name)
    {
        auto* layout = new QGridLayout(owner);
        layout->setObjectName(QString::fromLatin1(name));
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        return layout;
    }

    // Sizes the font in pixels, not points, so the text keeps its proportion to the pixel-sized
    // box whatever the logical DPI.
    static QFont pixelFont(int pixels)
    {
        QFont font;
        font.setPixelSize(pixels);
        return font;
    }
};

ZynAboutTarvek3D::ZynAboutTarvek3D(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui_ZynAboutTarvek3D>())
{
    m_ui->setupUi(this);
    // Replaces the whole flag set, including the dialog type. CustomizeWindowHint turns off the
    // default decorations, leaving just the title and the close button named here.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);

    // Set after setupUi, which leaves the title empty.
    setWindowTitle(
        QStringLiteral("Release Version: ") + ZynUISettings::GetInstance()->GetDetailedVersionString());

    const QString maker = QString::fromLatin1(MakerName);
    // One arg() call replaces every %1 in the notice. Plain text keeps the \n breaks, which HTML
    // would collapse.
    m_ui->textEdit->setPlainText(
        QStringLiteral("\n%1 software contains trademarks and service marks of %1 and may contain trademarks "
                       "and service marks of third parties, which are the property of their respective "
                       "owners.\n\n"
                       "%1 and the %1 logo are registered trademarks of %1.\n\n"
                       "This product may be covered by one or more patents held by %1.")
            .arg(maker));

    // The first arg() fills %1 with the year and the second fills the remaining %2 with the maker.
    // The year is read once, at construction.
    m_ui->label_4->setText(QStringLiteral("\u00A9 %1 %2").arg(QDate::currentDate().year()).arg(maker));
    m_ui->pushButton_2->setPixmap(QPixmap(QStringLiteral(":/Images/AboutMakerLogo.png")));

    m_ui->Tarvek3DLogo->setIcon(QIcon(QStringLiteral(":/Images/AboutTarvek3DLogo.png")));
}

// Defined here because unique_ptr needs the complete Ui_ZynAboutTarvek3D to delete it, and the
// header only declares that class.
ZynAboutTarvek3D::~ZynAboutTarvek3D() = default;

void ZynAboutTarvek3D::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynAboutTarvek3D::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}

// The dragger also receives the window itself here, unlike on press and release.
void ZynAboutTarvek3D::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}

void ZynAboutTarvek3D::closeEvent(QCloseEvent* event)
{
    ZynHideOnClose(this, event);
}
