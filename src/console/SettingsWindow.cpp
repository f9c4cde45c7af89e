#include "console/SettingsWindow.h"

#include "base/DisplayFiles.h"
#include "base/Language.h"
#include "components/AccessibleNaming.h"
#include "store/ConnectionCheck.h"
#include "store/DatabaseAddress.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace tavlo {

namespace {

QWidget *row(QWidget *field, QWidget *button)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    layout->addWidget(button);
    return box;
}

// Whether a file can be made in the folder: permissions alone do not tell for shares.
bool canWriteIn(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("tavlo-XXXXXX.tmp")));
    return probe.open();
}

} // namespace

SettingsWindow::SettingsWindow(const Settings &settings, const QString &programFolder, ConnectionTest test, QWidget *parent)
    : QDialog(parent)
    , m_initial(settings)
    , m_programFolder(programFolder)
    , m_test(std::move(test))
{
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(tr("TAVLO Settings"));
    buildForm();

    const bool server = DatabaseAddress::parse(settings.databasePath).isServer();
    (server ? m_serverChoice : m_fileChoice)->setChecked(true);
    (server ? m_server : m_databaseFile)->setText(settings.databasePath);
    m_displayFolder->setText(settings.displayFolder);
    m_firstRowRows->setValue(settings.rowsInFirstRow);
    m_secondRowRows->setValue(settings.rowsInSecondRow);
    m_listWidth->setValue(std::max<int>(0, settings.listWidth));
    m_startMaximized->setChecked(settings.startMaximized);
    m_callMinutes->setValue(settings.callMinutes);
    m_removeNoShows->setChecked(settings.removeNoShows);
    // A line written by hand that names no language of ours is kept as it stands.
    if (m_language->findData(settings.language) < 0)
        m_language->addItem(settings.language, settings.language);
    m_language->setCurrentIndex(m_language->findData(settings.language));
    check();
}

void SettingsWindow::buildForm()
{
    m_fileChoice = named(new QRadioButton(tr("Database &file")), QStringLiteral("fileChoice"), tr("Database file"),
                         tr("The waiting lists are kept in a file on this computer or a shared folder."));
    m_databaseFile = named(new QLineEdit, QStringLiteral("databaseFileEdit"), tr("Database file path"));
    m_databaseFile->setMinimumWidth(320);
    m_browseDatabase = named(new QPushButton(tr("Browse\u2026")), QStringLiteral("browseDatabaseButton"),
                             tr("Choose the database file"));
    m_serverChoice = named(new QRadioButton(tr("PostgreSQL &server")), QStringLiteral("serverChoice"),
                           tr("PostgreSQL server"), tr("The waiting lists are kept on a server that several desks share."));
    m_server = named(new QLineEdit, QStringLiteral("serverEdit"), tr("Server address"),
                     tr("postgresql://user:password@host:port/database"));
    m_server->setPlaceholderText(QStringLiteral("postgresql://user:password@host/tavlo"));
    m_testButton = named(new QPushButton(tr("&Test connection")), QStringLiteral("testConnectionButton"),
                         tr("Test connection"), tr("Tries to reach the server with this address and says what is wrong."));
    m_testResult = named(new QLabel, QStringLiteral("testResultLabel"), tr("Connection test result"));
    m_testResult->setWordWrap(true);
    m_testResult->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto *engines = new QButtonGroup(this);
    engines->addButton(m_fileChoice);
    engines->addButton(m_serverChoice);

    m_displayFolder = named(new QLineEdit, QStringLiteral("displayFolderEdit"), tr("Display folder"),
                            tr("The folder where the board for the large screen is written; empty: the program folder."));
    m_browseFolder = named(new QPushButton(tr("Browse\u2026")), QStringLiteral("browseFolderButton"),
                           tr("Choose the display folder"));
    m_firstRowRows = named(new QSpinBox, QStringLiteral("firstRowRowsSpin"), tr("Rows per list, first row of games"));
    m_secondRowRows = named(new QSpinBox, QStringLiteral("secondRowRowsSpin"), tr("Rows per list, second row of games"));
    for (QSpinBox *rows : {m_firstRowRows, m_secondRowRows})
        rows->setRange(0, 32767); // all a hand-edited file can hold: out of range is refused, not cut
    m_listWidth = named(new QSpinBox, QStringLiteral("listWidthSpin"), tr("List width in pixels"),
                        tr("The width of each game's list on the board; the lowest value leaves 90% of the column."));
    m_listWidth->setRange(0, 32767);
    m_listWidth->setSpecialValueText(tr("90% of the column"));
    m_listWidth->setSuffix(tr(" px"));
    m_startMaximized = named(new QCheckBox(tr("Start &maximized")), QStringLiteral("startMaximizedCheck"),
                             tr("Start maximized"));
    m_callMinutes = named(new QSpinBox, QStringLiteral("callMinutesSpin"), tr("Call countdown in minutes"),
                          tr("How long a called player has to come before the call becomes a no-show."));
    m_callMinutes->setRange(0, 32767);
    m_callMinutes->setSuffix(tr(" min"));
    m_removeNoShows = named(new QCheckBox(tr("&No-shows leave the list")), QStringLiteral("removeNoShowsCheck"),
                            tr("No-shows leave the list"),
                            tr("Unchecked: a player who does not come when called goes to the end of the list."));
    m_language = named(new QComboBox, QStringLiteral("languageCombo"), tr("Language"),
                       tr("The language of the console and the large screen, from their next start."));
    m_language->addItem(tr("The system's language"), QString());
    for (const QString &code : availableLanguages())
        m_language->addItem(languageName(code), code);
    m_problem = named(new QLabel, QStringLiteral("problemLabel"), tr("Why the settings cannot be saved"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #a00000"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    m_saveButton = named(buttons->button(QDialogButtonBox::Save), QStringLiteral("saveButton"), tr("Save"),
                         tr("Writes TAVLO.ini and applies the settings."));
    named(buttons->button(QDialogButtonBox::Cancel), QStringLiteral("cancelButton"), tr("Cancel"));

    auto *form = new QFormLayout;
    const auto add = [form](const QString &label, QWidget *field, QWidget *focus) {
        auto *caption = new QLabel(label);
        caption->setBuddy(focus);
        form->addRow(caption, field);
    };
    form->addRow(m_fileChoice, row(m_databaseFile, m_browseDatabase));
    form->addRow(m_serverChoice, row(m_server, m_testButton));
    form->addRow(QString(), m_testResult);
    add(tr("&Display folder:"), row(m_displayFolder, m_browseFolder), m_displayFolder);
    add(tr("Rows per list, &first row:"), m_firstRowRows, m_firstRowRows);
    add(tr("Rows per list, s&econd row:"), m_secondRowRows, m_secondRowRows);
    add(tr("List &width:"), m_listWidth, m_listWidth);
    form->addRow(QString(), m_startMaximized);
    add(tr("Call c&ountdown:"), m_callMinutes, m_callMinutes);
    form->addRow(QString(), m_removeNoShows);
    add(tr("&Language:"), m_language, m_language);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    resize(560, sizeHint().height());

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_testButton, &QPushButton::clicked, this, &SettingsWindow::testConnection);
    connect(m_browseDatabase, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Database file"), m_databaseFile->text(),
                                                          tr("TAVLO databases (*.mdb *.db *.sqlite);;All files (*)"));
        if (!file.isEmpty())
            m_databaseFile->setText(QDir::toNativeSeparators(file));
    });
    connect(m_browseFolder, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, tr("Display folder"), m_displayFolder->text());
        if (!folder.isEmpty())
            m_displayFolder->setText(displayFolderPath(QDir::toNativeSeparators(folder), m_programFolder));
    });
    for (QLineEdit *edit : {m_databaseFile, m_server, m_displayFolder})
        connect(edit, &QLineEdit::textChanged, this, &SettingsWindow::check);
    for (QSpinBox *spin : {m_firstRowRows, m_secondRowRows, m_listWidth, m_callMinutes})
        connect(spin, &QSpinBox::valueChanged, this, &SettingsWindow::check);
    for (QRadioButton *choice : {m_fileChoice, m_serverChoice})
        connect(choice, &QRadioButton::toggled, this, &SettingsWindow::check);
    connect(m_server, &QLineEdit::textChanged, m_testResult, &QLabel::clear);
}

QString SettingsWindow::databaseSetting() const
{
    return m_serverChoice->isChecked() ? m_server->text().trimmed() : m_databaseFile->text();
}

Settings SettingsWindow::settings() const
{
    Settings chosen = m_initial;
    chosen.databasePath = databaseSetting();
    const QString folder = m_displayFolder->text();
    chosen.displayFolder = folder.isEmpty() ? folder : displayFolderPath(folder, m_programFolder);
    chosen.rowsInFirstRow = qint16(m_firstRowRows->value());
    chosen.rowsInSecondRow = qint16(m_secondRowRows->value());
    chosen.listWidth = qint16(m_listWidth->value());
    chosen.startMaximized = m_startMaximized->isChecked();
    chosen.callMinutes = qint16(m_callMinutes->value());
    chosen.removeNoShows = m_removeNoShows->isChecked();
    chosen.language = m_language->currentData().toString();
    return chosen;
}

QString SettingsWindow::problem() const
{
    const bool server = m_serverChoice->isChecked();
    if (server && !DatabaseAddress::parse(databaseSetting()).isServer())
        return tr("A server address starts with postgresql://");
    if (const QString database = addressProblem(databaseSetting()); !database.isEmpty())
        return database;
    const QString folder = displayFolderPath(m_displayFolder->text(), m_programFolder);
    if (!QFileInfo(folder).isDir())
        return tr("There is no folder %1.").arg(folder);
    if (!canWriteIn(folder))
        return tr("The folder %1 cannot be written to, so the large screen would get no board.").arg(folder);
    for (const QSpinBox *rows : {m_firstRowRows, m_secondRowRows}) {
        if (rows->value() < MinRows || rows->value() > MaxRows)
            return tr("A list shows from %1 to %2 rows.").arg(MinRows).arg(MaxRows);
    }
    if (m_callMinutes->value() < MinCallMinutes || m_callMinutes->value() > MaxCallMinutes)
        return tr("A call's countdown runs from %1 to %2 minutes.").arg(MinCallMinutes).arg(MaxCallMinutes);
    return {};
}

void SettingsWindow::check()
{
    const bool server = m_serverChoice->isChecked();
    m_databaseFile->setEnabled(!server);
    m_browseDatabase->setEnabled(!server);
    m_server->setEnabled(server);
    m_testButton->setEnabled(server);
    const QString why = problem();
    m_problem->setText(why);
    m_problem->setAccessibleDescription(why);
    m_saveButton->setEnabled(why.isEmpty());
}

void SettingsWindow::testConnection()
{
    m_testResult->setText(tr("Connecting\u2026"));
    m_testResult->repaint();
    const QString problem = m_test ? m_test(databaseSetting()) : QString();
    m_testResult->setText(problem.isEmpty() ? tr("The server answers: the connection works.") : problem);
    m_testResult->setAccessibleDescription(m_testResult->text());
}

} // namespace tavlo
