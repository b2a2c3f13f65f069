#include "app/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QLocale>
#include <QMimeData>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>

#include "app/Anchors.h"
#include "app/DisplayText.h"
#include "app/JpegImage.h"
#include "app/TextEncoding.h"
#include "app/UserGuide.h"
#include "app/WaitCursor.h"
#include "commands/BackgroundRun.h"
#include "commands/CommandSummary.h"
#include "commands/FileShape.h"
#include "commands/MissingNames.h"
#include "commands/ServerRun.h"
#include "dict/DictionaryFiles.h"
#include "files/Errors.h"
#include "text/TextFile.h"

namespace vt::window {

namespace {

constexpr QSize kClientSize(523, 417);
constexpr QRect kPanesRect(0, 120, 521, 297);  // the text, the log and the dictionaries
constexpr int kPaneGap = 7;
constexpr int kPaneLabelHeight = 16;

// A label over a list, as one pane of a splitter: a label names what the
// list shows (fileLabel the loaded file, elided to the list's width).
QWidget* LabelledPane(QLabel* label, QListView* list) {
  auto* pane = new QWidget;
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  label->setFixedHeight(kPaneLabelHeight);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setMinimumWidth(0);
  // Two rows and the frame: the splitter may make a list that small.
  list->setMinimumSize(40, 2 * kListRowHeight + 2 * list->frameWidth());
  column->addWidget(label);
  column->addWidget(list, 1);
  return pane;
}

// Texts of the command table, which are ASCII.
QString Text(std::string_view bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// Where a command stands in the command table.
qsizetype TableIndex(const vt::Command& command) { return static_cast<qsizetype>(&command - vt::Commands().data()); }

// The items of the file-type group: the table's commands, in its order.
QStringList FileTypes() {
  QStringList types;
  for (int i = 0; const vt::Command* command = vt::FileTypeCommand(i); ++i) types << Text(command->fileType);
  return types;
}

// A note of a dictionary load as the Check Log shows it: "FILE:LINE: TEXT",
// or "FILE: TEXT" when it concerns no line.
std::string NoteText(const vt::DictionaryNote& note) { return vt::FileLineText(note.file, note.line, note.text); }

// A dictionary file that does not parse, for the error box.
std::string DictionaryErrorText(const vt::DictionaryError& error) {
  return error.File() + ", line " + std::to_string(error.Line() + 1) + ": " + error.what();
}

// The error box's text for the error being handled: the tool's text, then
// the system's reason where it gave one. Called in a catch block only.
QString CaughtErrorText() {
  try {
    throw;
  } catch (const vt::DictionaryError& e) {
    return ErrorBoxText(DictionaryErrorText(e));
  } catch (const vt::CommandError& e) {
    QString text = ErrorBoxText(e.what());
    if (!e.Reason().empty()) text += QStringLiteral("\n\n") + DisplayText(e.Reason());
    return text;
  } catch (const std::exception& e) {
    return ErrorBoxText(e.what());
  } catch (...) {
    return {};
  }
}

// Where a half's names came from, in short: "mob_db.yml (+2 imports)",
// "item_db.conf, item_db2.conf, client names".
QString SourceSummary(const vt::DictionaryLoad& load) {
  QStringList files;
  for (const std::string& file : load.ownFiles) files << QFileInfo(QtPath(file)).fileName();
  QString summary = files.join(QStringLiteral(", "));
  if (load.imports > 0) {
    summary += QStringLiteral(" (+%1)").arg(QString::fromStdString(vt::Counted(load.imports, "import", "imports")));
  }
  if (!load.clientTable.empty()) summary += QStringLiteral(", client names");
  return summary;
}

// Every file a load read, one a line.
QString FileList(const vt::DictionaryLoad& load) {
  QStringList files;
  for (const std::string& file : load.files) files << QtPath(file);
  return files.join(QLatin1Char('\n'));
}

// "6 monsters from mob_db.txt; 8 items from item_db.txt", and how many notes
// the load left: short, to be read whole at the first size.
QString DictionaryStatus(const QStringList& halves, size_t notes) {
  QString status = halves.join(QStringLiteral("; "));
  if (notes > 0) {
    status += QStringLiteral("; %1 in the Check Log")
                  .arg(QString::fromStdString(vt::Counted(static_cast<long long>(notes), "note", "notes")));
  }
  return status;
}

// The findings of a lint of a server's scripts, as Check Log entries: they
// are about other files than the working text, and lead to their own.
struct ServerFindings : vt::ServerRunReport {
  void Finding(const std::string& file, int line, const std::string& text, vt::EntryKind kind) override {
    entries.push_back({vt::FileLineText(file, line, text), line, kind, file});
  }
  void FileError(const std::string& file, const std::string& message) override {
    Finding(file, vt::kNoLine, message, vt::EntryKind::Problem);
  }
  std::vector<LogEntry> entries;
};

// How often the window shows how far long work has come, in milliseconds.
constexpr int kProgressPaceMs = 50;

// The progress bar's words for a command or a save, a load and a lint.
QString LinesText(int64_t done, int64_t total) {
  return QStringLiteral("%1 of %2 lines").arg(QLocale().toString(done), QLocale().toString(total));
}
// A load counts the file's bytes twice, as it reads them and as it splits
// them into lines, which are counted only at the end.
QString LoadText(int64_t done, int64_t total) {
  const auto megabytes = [](int64_t bytes) { return QLocale().toString(static_cast<double>(bytes) / 2e6, 'f', 0); };
  return QStringLiteral("%1 of %2 MB loaded").arg(megabytes(done), megabytes(total));
}
QString ScriptsText(int64_t done, int64_t total) {
  return QStringLiteral("%1 of %2 files").arg(QLocale().toString(done), QLocale().toString(total));
}

// The first local file a drag carries.
QString DraggedFile(const QMimeData* data) {
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) return url.toLocalFile();
  }
  return {};
}

}  // namespace

// The commands' message boxes. The working text shows what was rewritten so
// far before a box appears.
// A message about a line of the working text says which, and goes to the
// Check Log too, where selecting it leads to that line. See docs/behaviour.md,
// "A message names its line".
class MainWindow::MessagePrompt : public vt::Prompt {
 public:
  enum class Lines { OfTheText, OfAnotherFile };
  MessagePrompt(MainWindow& form, Lines lines) : form_(form), lines_(lines) {}
  void Show(const std::string& text, int line) override {
    if (lines_ == Lines::OfAnotherFile || line == vt::kNoLine) return form_.ShowMessage(text);
    form_.checkLog->Add(text, line, vt::EntryKind::Problem);
    form_.ShowMessage(text + " (line " + std::to_string(line + 1) + ")");
  }

 private:
  MainWindow& form_;
  Lines lines_;
};

MainWindow::MainWindow(Dialogs& dialogs, QSettings& settings, const std::string& dicFolder, const QString& title,
                       const vt::AnsiCodePageTable& codePage, std::vector<std::string> searchedFolders, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      settings_(settings),
      defaultDicFolder_(QtPath(dicFolder)),
      searchedFolders_(std::move(searchedFolders)),
      dicFolder_(settings_.DictionaryFolder().isEmpty() ? defaultDicFolder_ : settings_.DictionaryFolder()),
      clientItemNames_(settings_.ClientItemNames()),
      title_(title),
      codePage_(codePage),
      dialogFileName_(settings_.LastFolder()),
      fileFilter_(settings_.FileFilter()) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(title_);
  // 8 points on a 96 dpi screen, a little narrow, as the design's captions
  // were measured for a narrow font.
  QFont font = this->font();
  font.setPixelSize(11);
  font.setStretch(QFont::SemiCondensed);
  setFont(font);
  CreateControls();
  CreateActions();
  CreateMenus();
  setAcceptDrops(true);
  if (!restoreGeometry(settings_.Geometry())) resize(FirstSize());
  LoadDictionariesAtStart();
}

void MainWindow::CreateControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("clientArea"));
  client->setMinimumSize(kClientSize);  // smaller, and controls would cover each other
  setCentralWidget(client);
  auto* anchors = new Anchors(client, kClientSize);

  fileTypeGroup =
      new RadioGroup(QStringLiteral("Select correct file type of the loaded file and an action, then press GO GO GO!"),
                     FileTypes(), 2, client);
  // Its own small font: eight items in a group 73 pixels high.
  QFont groupFont = font();
  groupFont.setPixelSize(10);
  fileTypeGroup->setFont(groupFont);
  itemNameGroup = new RadioGroup(QStringLiteral("Items names type (for comments)"),
                                 {QStringLiteral("NAME_ALIAS"), QStringLiteral("Just Name")}, 2, client);
  itemNameGroup->SetItemIndex(0);
  scriptCheckButton = new QToolButton(client);
  addCommentsButton = new QToolButton(client);
  QFile logoFile(QStringLiteral(":/logo.jpg"));
  logo = new LogoImage(logoFile.open(QIODevice::ReadOnly) ? DecodeJpeg(logoFile.readAll()) : QImage(), client);
  logo->setToolTip(QStringLiteral("Gotcha! This tool helps in some ways!"));
  // A stray click on the logo should not rewrite the text. See
  // docs/behaviour.md, "GO works; the logo does nothing".
  logo->setEnabled(false);
  goButton = new QToolButton(client);
  fileLabel = new ElidedLabel(QStringLiteral("File for translation"), client);
  textView = new LineView(document_, client);
  checkLogLabel = new QLabel(QStringLiteral("Check Log"), client);
  checkLog = new LogListBox(client);
  mobDictionaryLabel = new ElidedLabel(QStringLiteral("Dictionary Mob_DB.txt"), client);
  mobDictionaryView = new LineView(mobDictionaryLines_, client);
  itemDictionaryLabel = new ElidedLabel(QStringLiteral("Dictionary Item_DB.txt"), client);
  itemDictionaryView = new LineView(itemDictionaryLines_, client);

  // Below the controls, the panes share the room, each at its designed size
  // at first: the text on the left, the Check Log and the dictionaries on the
  // right, split where the user drags. See docs/behaviour.md, "The panes grow
  // with the window".
  panes = new QSplitter(Qt::Horizontal, client);
  logAndDictionaries = new QSplitter(Qt::Vertical);
  panes->addWidget(LabelledPane(fileLabel, textView));
  panes->addWidget(logAndDictionaries);
  logAndDictionaries->addWidget(LabelledPane(checkLogLabel, checkLog));
  logAndDictionaries->addWidget(LabelledPane(mobDictionaryLabel, mobDictionaryView));
  logAndDictionaries->addWidget(LabelledPane(itemDictionaryLabel, itemDictionaryView));
  for (QSplitter* splitter : {panes, logAndDictionaries}) {
    splitter->setHandleWidth(kPaneGap);
    splitter->setChildrenCollapsible(false);  // a pane dragged too far would vanish
  }
  // A wider window widens the text twice as much as the log; a taller one
  // lengthens the log twice as much as each dictionary.
  panes->setStretchFactor(0, 2);
  panes->setStretchFactor(1, 1);
  logAndDictionaries->setStretchFactor(0, 2);
  logAndDictionaries->setStretchFactor(1, 1);
  logAndDictionaries->setStretchFactor(2, 1);
  textView->ShowLineNumbers();
  // The dictionaries' rows at the first size would be hidden behind a scroll
  // bar; they scroll sideways by wheel or touchpad, and show whole as tooltips.
  for (LineView* dictionary : {mobDictionaryView, itemDictionaryView}) {
    dictionary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }

  const std::pair<QObject*, const char*> names[] = {
      {fileTypeGroup, "fileTypeGroup"},
      {itemNameGroup, "itemNameGroup"},
      {goButton, "goButton"},
      {scriptCheckButton, "scriptCheckButton"},
      {addCommentsButton, "addCommentsButton"},
      {logo, "logo"},
      {fileLabel, "fileLabel"},
      {mobDictionaryLabel, "mobDictionaryLabel"},
      {itemDictionaryLabel, "itemDictionaryLabel"},
      {checkLogLabel, "checkLogLabel"},
      {textView, "textView"},
      {mobDictionaryView, "mobDictionaryView"},
      {itemDictionaryView, "itemDictionaryView"},
      {checkLog, "checkLog"},
      {panes, "panes"},
      {logAndDictionaries, "logAndDictionaries"},
  };
  for (const auto& [object, name] : names) object->setObjectName(QLatin1String(name));

  for (QToolButton* button : {goButton, scriptCheckButton, addCommentsButton}) {
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
  }

  anchors->Place(fileTypeGroup, {0, 0, 417, 73});
  anchors->Place(itemNameGroup, {0, 72, 185, 41});
  anchors->Place(scriptCheckButton, {192, 80, 129, 33});
  anchors->Place(addCommentsButton, {328, 80, 89, 33});
  anchors->Place(logo, {424, 0, 99, 99}, kTop | kRight);
  anchors->Place(goButton, {424, 104, 97, 25}, kTop | kRight);
  anchors->Place(panes, kPanesRect, kLeft | kTop | kRight | kBottom);
  SetDesignedPaneSizes();

  // The tab order chains what takes the focus: a radio group does not, its
  // items do.
  QList<QWidget*> tabOrder = {mobDictionaryView, textView, itemDictionaryView};
  for (QAbstractButton* item : fileTypeGroup->Items()) tabOrder << item;
  tabOrder << checkLog;
  for (QAbstractButton* item : itemNameGroup->Items()) tabOrder << item;
  for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);
  mobDictionaryView->setFocus();

  connect(checkLog->selectionModel(), &QItemSelectionModel::currentChanged, this, &MainWindow::CheckLogEntryChosen);
  connect(checkLog, &QListView::clicked, this, &MainWindow::CheckLogEntryClicked);
  // Enter does what a click does; where a single click activates, the click
  // has done it already.
  connect(checkLog, &QListView::activated, this, [this] {
    if (!checkLog->style()->styleHint(QStyle::SH_ItemView_ActivateItemOnSingleClick, nullptr, checkLog)) {
      CheckLogEntryClicked();
    }
  });
}

QAction* MainWindow::AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                               Handler handler) {
  return AddAction(QLatin1String(name), caption, shortcut, [this, handler] { (this->*handler)(); });
}

QAction* MainWindow::AddAction(const QString& name, const QString& caption, const QKeySequence& shortcut,
                               const std::function<void()>& work) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  // A shortcut belongs to the first action in list order that carries it:
  // two Qt actions with one shortcut would cancel each other out. See
  // docs/behaviour.md, "A shortcut goes to the first action that carries it".
  const bool taken = std::any_of(actionList.begin(), actionList.end(),
                                 [&](const QAction* earlier) { return earlier->shortcut() == shortcut; });
  if (!shortcut.isEmpty() && !taken) action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this, [this, action, work] { RunAction(action, work); });
  addAction(action);
  actionList.append(action);
  return action;
}

QAction* MainWindow::AddCommandAction(const vt::Command& command, const QKeySequence& shortcut) {
  QAction* action = AddAction(Text(command.actionName), Text(command.actionCaption), shortcut,
                              [this, &command] { Execute(command); });
  commandActions_[TableIndex(command)] = action;
  return action;
}

void MainWindow::CreateActions() {
  const QKeySequence none;
  const QKeySequence ctrlT(Qt::CTRL | Qt::Key_T);
  const QKeySequence ctrlL(Qt::CTRL | Qt::Key_L);
  commandActions_.resize(static_cast<qsizetype>(vt::Commands().size()));
  // The command actions with a place of their own in the action list; the
  // others follow GO in the table's order.
  const auto command = [this](std::string_view batchName, const QKeySequence& shortcut) {
    return AddCommandAction(*vt::FindCommand(batchName), shortcut);
  };
  reloadDictionariesAction =
      AddAction("reloadDictionariesAction", QStringLiteral("Reload E&nglish DB"), none, &MainWindow::ReloadDictionaries);
  reloadDictionariesAction->setStatusTip(QStringLiteral("Reload English Dictionary Files from the chosen folder"));
  loadFileAction = AddAction("loadFileAction", QStringLiteral("&Load Txt File"), QKeySequence(Qt::CTRL | Qt::Key_O),
                             &MainWindow::ChooseAndLoadFile);
  exitAction = AddAction("exitAction", QStringLiteral("&Exit"), none, &MainWindow::Exit);
  mobDbAction = command("mob-db", ctrlT);
  saveAsAction =
      AddAction("saveAsAction", QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::SaveAs);
  spawnAction = command("spawn", ctrlT);  // Ctrl+T stays with the action above
  goAction = AddAction("goAction", QStringLiteral("&GO GO GO!"), none, &MainWindow::Go);
  itemDbAction = command("item-db", none);
  itemListAction = command("item-list", none);
  for (const vt::Command& c : vt::Commands()) {
    if (!commandActions_[TableIndex(c)]) AddCommandAction(c, c.batchName == "lint-script" ? ctrlL : none);
  }
  const auto action = [this](std::string_view batchName) {
    return commandActions_[TableIndex(*vt::FindCommand(batchName))];
  };
  mobListAction = action("mob-list");
  fixScriptAction = action("fix-script");
  checkScriptAction = action("check-script");
  addCommentsAction = action("add-comments");
  lintScriptAction = action("lint-script");
  lintServerFolderAction =
      AddAction("lintServerFolderAction", QStringLiteral("Lint Server &Folder..."), none, &MainWindow::LintServerFolder);
  chooseDictionariesAction =
      AddAction("chooseDictionariesAction", QStringLiteral("&Dictionaries..."), none, &MainWindow::ChooseDictionaries);
  preRenewalAction =
      AddAction("preRenewalAction", QStringLiteral("&Pre-renewal Databases"), none, &MainWindow::TogglePreRenewal);
  preRenewalAction->setCheckable(true);
  preRenewalAction->setChecked(settings_.PreRenewal());
  chooseClientNamesAction = AddAction("chooseClientNamesAction", QStringLiteral("&Client Item Names..."), none,
                                      &MainWindow::ChooseClientNames);
  forgetClientNamesAction = AddAction("forgetClientNamesAction", QStringLiteral("&Forget Client Item Names"), none,
                                      &MainWindow::ForgetClientNames);
  forgetClientNamesAction->setEnabled(!clientItemNames_.isEmpty());

  const std::pair<QToolButton*, QAction*> buttons[] = {
      {goButton, goAction}, {scriptCheckButton, checkScriptAction}, {addCommentsButton, addCommentsAction}};
  for (const auto& [button, action] : buttons) {
    action->setIconText(action->text());  // keeps the "&" that marks the underlined letter
    button->setDefaultAction(action);
  }
  connect(logo, &LogoImage::clicked, addCommentsAction, &QAction::trigger);
}

void MainWindow::CreateMenus() {
  // Menus and their items take mnemonics: Alt+F, or F10 and the arrows,
  // reach every command from the keyboard.
  fileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  fileMenu->setObjectName(QStringLiteral("fileMenu"));
  fileMenu->addAction(loadFileAction);
  recentFilesMenu = fileMenu->addMenu(QStringLiteral("Open &Recent"));
  recentFilesMenu->setObjectName(QStringLiteral("recentFilesMenu"));
  // Save has no shortcut: the original layout gives Ctrl+S to Save As.
  saveAction = new QAction(QStringLiteral("&Save"), this);
  saveAction->setObjectName(QStringLiteral("saveAction"));
  connect(saveAction, &QAction::triggered, this, [this] { RunAction(saveAction, [this] { Save(); }); });
  fileMenu->addAction(saveAction);
  fileMenu->addAction(saveAsAction);
  fileMenu->addSeparator();
  fileMenu->addAction(chooseDictionariesAction);
  fileMenu->addAction(preRenewalAction);
  fileMenu->addAction(chooseClientNamesAction);
  fileMenu->addAction(forgetClientNamesAction);
  fileMenu->addAction(reloadDictionariesAction);
  fileMenu->addSeparator();
  fileMenu->addAction(exitAction);
  // Another window with the same settings may have added files.
  connect(fileMenu, &QMenu::aboutToShow, this, &MainWindow::RefreshRecentFiles);
  RefreshRecentFiles();

  // The working text's history: loading starts a new one, saving marks where
  // the text is saved.
  undoAction = new QAction(this);
  undoAction->setObjectName(QStringLiteral("undoAction"));
  undoAction->setShortcuts(QKeySequence::Undo);
  redoAction = new QAction(this);
  redoAction->setObjectName(QStringLiteral("redoAction"));
  redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(undoAction, &QAction::triggered, this, &MainWindow::Undo);
  connect(redoAction, &QAction::triggered, this, &MainWindow::Redo);
  addAction(undoAction);
  addAction(redoAction);
  ShowHistory();
  editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
  editMenu->setObjectName(QStringLiteral("editMenu"));
  editMenu->addAction(undoAction);
  editMenu->addAction(redoAction);
  // How the bytes are shown; what is saved never changes with it. See
  // docs/behaviour.md, "The encoding changes what is shown, not the bytes".
  viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
  viewMenu->setObjectName(QStringLiteral("viewMenu"));
  encodingMenu = viewMenu->addMenu(QStringLiteral("&Encoding"));
  encodingMenu->setObjectName(QStringLiteral("encodingMenu"));
  auto* encodingGroup = new QActionGroup(this);
  for (const Encoding& encoding : Encodings()) {
    QAction* item = encodingMenu->addAction(encoding.caption);
    item->setCheckable(true);
    item->setActionGroup(encodingGroup);
    connect(item, &QAction::triggered, this, [this, codePage = encoding.codePage] { ChooseEncoding(codePage); });
    encodingActions << item;
  }
  viewMenu->addSeparator();
  resetLayoutAction = viewMenu->addAction(QStringLiteral("&Reset Layout"), this, &MainWindow::ResetLayout);
  resetLayoutAction->setObjectName(QStringLiteral("resetLayoutAction"));
  // The commands of the file-type group, so their shortcuts (Ctrl+T) can be
  // found; GO runs the one chosen in the group.
  commandsMenu = menuBar()->addMenu(QStringLiteral("&Commands"));
  commandsMenu->setObjectName(QStringLiteral("commandsMenu"));
  commandsMenu->addAction(goAction);
  commandsMenu->addSeparator();
  for (int i = 0; const vt::Command* command = vt::FileTypeCommand(i); ++i) {
    commandsMenu->addAction(commandActions_[TableIndex(*command)]);
  }
  toolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
  toolsMenu->setObjectName(QStringLiteral("toolsMenu"));
  for (const vt::Command& command : vt::Commands()) {
    if (command.fileType.empty()) toolsMenu->addAction(commandActions_[TableIndex(command)]);
  }
  toolsMenu->addAction(lintServerFolderAction);
  helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  helpMenu->setObjectName(QStringLiteral("helpMenu"));
  userGuideAction = helpMenu->addAction(QStringLiteral("&User Guide"), this, &MainWindow::ShowUserGuide);
  userGuideAction->setObjectName(QStringLiteral("userGuideAction"));
  userGuideAction->setShortcut(QKeySequence::HelpContents);
  aboutAction = helpMenu->addAction(QStringLiteral("&About Vardanetool"), this, &MainWindow::ShowAbout);
  aboutAction->setObjectName(QStringLiteral("aboutAction"));

  statusLabel = new QLabel(statusBar());
  statusLabel->setObjectName(QStringLiteral("statusLabel"));
  statusBar()->addWidget(statusLabel, 1);
  encodingLabel = new QLabel(statusBar());
  encodingLabel->setObjectName(QStringLiteral("encodingLabel"));
  statusBar()->addPermanentWidget(encodingLabel);
  progressBar = new QProgressBar(statusBar());
  progressBar->setObjectName(QStringLiteral("progressBar"));
  progressBar->setMaximumWidth(180);
  progressBar->setRange(0, 1000);
  progressBar->setVisible(false);
  statusBar()->addPermanentWidget(progressBar);
  stopAction = new QAction(QStringLiteral("&Stop"), this);
  stopAction->setObjectName(QStringLiteral("stopAction"));
  stopAction->setShortcut(QKeySequence(Qt::Key_Escape));
  stopAction->setToolTip(QStringLiteral("Stop, and take back what was done (Escape)"));
  stopAction->setEnabled(false);
  connect(stopAction, &QAction::triggered, this, [this] {
    if (progress_) progress_->Cancel();
  });
  addAction(stopAction);
  stopButton = new QToolButton(statusBar());
  stopButton->setObjectName(QStringLiteral("stopButton"));
  stopButton->setDefaultAction(stopAction);
  stopButton->setVisible(false);
  statusBar()->addPermanentWidget(stopButton);
  ShowInEncoding(kAutomaticEncoding);
}

void MainWindow::LoadDictionariesAtStart() {
  if (dicFolder_ == defaultDicFolder_) return reloadDictionariesAction->trigger();
  // A remembered folder that no longer loads (moved, on a drive not mounted,
  // a file the reader refuses) is named once, in the Check Log and the status
  // line, and the default folder's names are used. It stays remembered: the
  // drive may be back at the next start. See docs/behaviour.md, "A dictionary
  // folder that does not load is not kept".
  QString refusal;
  try {
    return ReloadDictionaries();
  } catch (...) {
    refusal = CaughtErrorText().replace(QStringLiteral("\n\n"), QStringLiteral(" "));
  }
  const QString folder = QDir::toNativeSeparators(dicFolder_);
  dicFolder_ = defaultDicFolder_;
  reloadDictionariesAction->trigger();
  checkLog->Add(QStringLiteral("The dictionary folder %1 did not load, the default one is used: %2")
                    .arg(folder, refusal)
                    .toStdString(),
                vt::kNoLine, vt::EntryKind::Problem);
  // What follows first: the status line shows the start of a long path only.
  ShowStatus(QStringLiteral("The default dictionaries are used: %1 did not load (see the Check Log)").arg(folder));
}

bool MainWindow::RunAction(QAction* action, const std::function<void()>& work) {
  running_ = nullptr;
  cancelled_ = false;
  runEnd_ = vt::CommandEnd::Done;
  boxSeconds_ = 0;
  document_.BeginStep();
  const int problemsBefore = checkLog->ProblemsAdded();
  QElapsedTimer timer;
  timer.start();
  const bool completed = Guarded(work);

  const QString caption = running_ ? CommandCaption(*running_) : QString(action->text()).remove(QLatin1Char('&'));
  // Lines changed before an error make a step too: nothing is undone by itself.
  const int linesChanged = document_.EndStep(caption.toStdString());
  if (running_ && cancelled_) {
    ShowStatus(caption + QStringLiteral(": stopped, nothing changed"));
  } else if (running_) {
    vt::CommandOutcome outcome;
    outcome.rewrites = running_->Rewrites();
    outcome.linesChanged = linesChanged;
    outcome.problems = checkLog->ProblemsAdded() - problemsBefore;
    outcome.stopped = !completed || runEnd_ == vt::CommandEnd::Stopped;
    outcome.seconds = static_cast<double>(timer.elapsed()) / 1000.0 - boxSeconds_;
    ShowStatus(QString::fromStdString(vt::CommandSummary(caption.toStdString(), outcome)));
  }
  ShowHistory();
  return completed;
}

bool MainWindow::MayRun(const vt::Command& command) {
  const QString caption = CommandCaption(command);
  std::vector<std::string> questions;
  // See docs/behaviour.md, "A command asks before it runs without names".
  if (auto missing = vt::MissingNamesQuestion(command, tables_, caption.toStdString())) {
    questions.push_back(std::move(*missing));
  }
  // See docs/behaviour.md, "A command asks before it runs over a file of another shape".
  if (command.Rewrites()) {
    const vt::ShapeFit fit = vt::MeasureShape(command, document_);
    if (fit.Poor()) questions.push_back(vt::MismatchQuestion(command, fit, caption.toStdString()));
  }
  for (const std::string& question : questions) {
    if (!Answered([&] { return dialogs_.Confirm(this, title_, QString::fromStdString(question)); })) {
      ShowStatus(caption + QStringLiteral(": not run"));
      return false;
    }
  }
  return true;
}

void MainWindow::Execute(const vt::Command& command) {
  if (!MayRun(command)) return;
  running_ = &command;  // reported and undone under its own name, when GO runs it too
  MessagePrompt prompt(*this, MessagePrompt::Lines::OfTheText);
  // A server's root folder tells the linter every function its scripts define.
  const vt::DictionarySource source = ChosenSource();
  const vt::CallScope scope{vt::IsServerRoot(source.folder) ? source.folder : std::string(), source.mode, {}};
  const std::unique_ptr<vt::CommandCall> call = vt::StartCall(command, tables_, scope);
  const std::string file = LocalPath(documentName_);
  const vt::ItemNameStyle style = ItemStyle();  // the work's thread reads no widget
  // See docs/behaviour.md, "Long work shows progress and can be stopped".
  const bool ended = RunWatched(
      [&](vt::Log& log, vt::Prompt& workPrompt, vt::Progress& progress) {
        vt::CommandContext context{document_, tables_, log, workPrompt, style, codePage_, file, call.get()};
        context.progress = &progress;
        runEnd_ = vt::RunCommand(command, context);
      },
      *checkLog, prompt, {LinesText, document_.Count(), LateStop::Keep});
  if (ended) return;
  document_.AbandonStep();
  // The lines are the ones the view showed before: repainted, not measured again.
  document_.TakeChangedLines();
}

bool MainWindow::RunWatched(const std::function<void(vt::Log&, vt::Prompt&, vt::Progress&)>& work, vt::Log& log,
                            vt::Prompt& prompt, const Watch& watch) {
  vt::SharedProgress progress;
  progress.Report(0, watch.total);
  progress_ = &progress;
  const auto showProgress = [&] {
    // In thousandths: a file's bytes overflow the bar's int.
    const int64_t total = progress.Total();
    progressBar->setValue(total > 0 ? static_cast<int>(std::min<int64_t>(progress.Done() * 1000 / total, 1000)) : 0);
    progressBar->setFormat(watch.text(progress.Done(), total));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };
  // Shown at once, the bar and Stop are up before the work starts: a Stop
  // pressed then ends it before it begins.
  bool shown = progressDelay.count() == 0;
  if (shown) {
    ShowLongWork(true);
    showProgress();
  }
  vt::BackgroundRun run(log, prompt);
  run.Start([&] { work(run.WorkLog(), run.WorkPrompt(), progress); });
  QElapsedTimer waited;
  waited.start();
  try {
    // Until the delay is up the window only waits: a short command neither
    // flickers nor lets the user start another. Then it wakes a few times
    // a second: more often would take the work's time.
    for (bool ended = false; !ended;) {
      if (!shown && waited.elapsed() >= progressDelay.count()) {
        shown = true;
        ShowLongWork(true);
      }
      if (shown) showProgress();
      ended = run.Wait(std::chrono::milliseconds(shown ? kProgressPaceMs : 10));
    }
  } catch (...) {
    progress.Cancel();  // a message box that failed: the work is taken back
    while (!run.Wait(std::chrono::milliseconds(20))) {
    }
  }
  progress_ = nullptr;
  if (shown) ShowLongWork(false);
  try {
    run.Finish();
  } catch (const vt::Cancelled&) {
    cancelled_ = true;
    return false;
  }
  if (watch.late == LateStop::Drop && progress.CancelRequested()) {
    cancelled_ = true;
    return false;
  }
  return true;
}

bool MainWindow::RunWatched(const std::function<void(vt::Progress&)>& work, const Watch& watch) {
  vt::SilentLog log;
  vt::SilentPrompt prompt;
  return RunWatched([&](vt::Log&, vt::Prompt&, vt::Progress& progress) { work(progress); }, log, prompt, watch);
}

void MainWindow::ShowStopped(const QString& caption, const QString& outcome) {
  ShowStatus(caption + QStringLiteral(": stopped, ") + outcome);
}

void MainWindow::ShowLongWork(bool running) {
  // The text is not read while the work rewrites it; it shows again after.
  textView->Model().SetPaused(running);
  menuBar()->setEnabled(!running);
  centralWidget()->setEnabled(!running);
  if (running) {
    pausedActions_.clear();
    for (QAction* action : findChildren<QAction*>()) {
      if (action != stopAction && action->isEnabled()) pausedActions_ << action;
    }
    for (QAction* action : pausedActions_) action->setEnabled(false);
  } else {
    for (QAction* action : pausedActions_) action->setEnabled(true);
    pausedActions_.clear();
    textView->viewport()->update();
  }
  progressBar->setVisible(running);
  stopButton->setVisible(running);
  stopAction->setEnabled(running);
}

void MainWindow::ShowChangedLines() { textView->Model().RowsChanged(document_.TakeChangedLines()); }

void MainWindow::ShowHistory() {
  const auto caption = [](const QString& verb, const std::string& step) {
    return step.empty() ? verb : verb + QLatin1Char(' ') + QString::fromStdString(step);
  };
  undoAction->setText(caption(QStringLiteral("&Undo"), document_.UndoName()));
  undoAction->setEnabled(document_.CanUndo());
  redoAction->setText(caption(QStringLiteral("&Redo"), document_.RedoName()));
  redoAction->setEnabled(document_.CanRedo());
  setWindowModified(document_.Modified());
}

void MainWindow::Undo() {
  if (!document_.CanUndo()) return;
  MoveInHistory(QStringLiteral("Undone: ") + QString::fromStdString(document_.UndoName()),
                [this] { document_.Undo(); });
}

void MainWindow::Redo() {
  if (!document_.CanRedo()) return;
  MoveInHistory(QStringLiteral("Redone: ") + QString::fromStdString(document_.RedoName()),
                [this] { document_.Redo(); });
}

void MainWindow::MoveInHistory(const QString& status, const std::function<void()>& move) {
  {
    WaitCursor wait;
    move();
  }
  ShowChangedLines();
  ShowHistory();
  ShowStatus(status);
}

bool MainWindow::Guarded(const std::function<void()>& work) {
  WaitCursor wait;
  std::optional<QString> error;
  try {
    work();
  } catch (...) {
    error = CaughtErrorText();
  }
  // The lines rewritten before an error are shown behind its box.
  ShowChangedLines();
  if (error) dialogs_.Error(title_, *error);
  return !error;
}

void MainWindow::ShowMessage(const std::string& text) {
  ShowChangedLines();
  Answered([&] {
    dialogs_.Message(title_, DisplayText(text));
    return true;
  });
}

bool MainWindow::Answered(const std::function<bool()>& box) {
  QElapsedTimer open;
  open.start();
  const bool answer = box();
  boxSeconds_ += static_cast<double>(open.elapsed()) / 1000.0;  // the user's time, not the command's
  return answer;
}

void MainWindow::ShowStatus(const QString& text) { statusLabel->setText(text); }

QString MainWindow::CommandCaption(const vt::Command& command) const {
  return Text(command.actionCaption).remove(QLatin1Char('&'));
}

vt::ItemNameStyle MainWindow::ItemStyle() const {
  return itemNameGroup->ItemIndex() == 0 ? vt::ItemNameStyle::Alias : vt::ItemNameStyle::Name;
}

vt::DictionarySource MainWindow::ChosenSource() const {
  return {LocalPath(dicFolder_), preRenewalAction->isChecked() ? vt::ServerMode::PreRenewal : vt::ServerMode::Renewal,
          LocalPath(clientItemNames_)};
}

void MainWindow::ReloadDictionaries() {
  const vt::DictionarySource source = ChosenSource();
  MessagePrompt prompt(*this, MessagePrompt::Lines::OfAnotherFile);
  // Half by half, so each label names its own files. A half whose files
  // cannot be read changes nothing; the items are read only when the
  // monsters were read to the end.
  vt::DictionaryLoad mobs;
  try {
    mobDictionaryView->Model().Reset(
        [&] { mobs = vt::LoadMobDictionary(mobDictionaryLines_, tables_, source, prompt); });
  } catch (const vt::FileOpenError& error) {
    // See docs/behaviour.md, "A missing dictionary names every folder searched".
    if (dicFolder_ != defaultDicFolder_ || searchedFolders_.empty()) throw;
    std::string searched = "No folder searched holds the dictionaries:";
    for (const std::string& folder : searchedFolders_) searched += "\n" + folder;
    throw vt::FileOpenError(error.what(), error.Reason().empty() ? searched : error.Reason() + "\n\n" + searched);
  }
  checkLog->Clear();
  QStringList status = {ShowLoad(*mobDictionaryLabel, QStringLiteral("monster"), mobs, tables_.MobNames.Size())};
  if (mobs.complete) {
    vt::DictionaryLoad items;
    itemDictionaryView->Model().Reset(
        [&] { items = vt::LoadItemDictionary(itemDictionaryLines_, tables_, source, prompt); });
    status << ShowLoad(*itemDictionaryLabel, QStringLiteral("item"), items, tables_.ItemNames.Size());
  }
  // The file type stays: it belongs to the working text, which a reload
  // leaves as it is. See docs/behaviour.md, "Reloading keeps the file type".
  ShowStatus(DictionaryStatus(status, checkLog->Entries().size()));
}

QString MainWindow::ShowLoad(ElidedLabel& label, const QString& half, const vt::DictionaryLoad& load, size_t names) {
  label.SetFullText(QStringLiteral("%1s: %2").arg(half.left(1).toUpper() + half.mid(1), SourceSummary(load)));
  label.setToolTip(FileList(load));  // in place of the summary SetFullText puts there
  for (const vt::DictionaryNote& note : load.notes) checkLog->Add(NoteText(note), vt::kNoLine, vt::EntryKind::Note);
  const std::string counted = vt::Counted(static_cast<long long>(names), half.toStdString(), half.toStdString() + "s");
  return QStringLiteral("%1 from %2").arg(QString::fromStdString(counted), SourceSummary(load));
}

void MainWindow::ReloadChosen(const std::function<void()>& remember, const std::function<void()>& takeBack) {
  // See docs/behaviour.md, "A dictionary folder that does not load is not kept".
  try {
    ReloadDictionaries();
  } catch (...) {
    const std::exception_ptr refused = std::current_exception();
    takeBack();
    try {
      ReloadDictionaries();
    } catch (...) {
      // The choice before did not load either: the error box names the one
      // the user just made.
    }
    std::rethrow_exception(refused);
  }
  remember();
}

void MainWindow::ChooseDictionaries() {
  const auto chosen =
      dialogs_.ChooseFolder(this, QStringLiteral("Choose a dictionary folder or a server's root folder"), dicFolder_);
  if (!chosen) return;
  const QString before = dicFolder_;
  dicFolder_ = *chosen;
  ReloadChosen([this] { settings_.SetDictionaryFolder(dicFolder_); }, [this, before] { dicFolder_ = before; });
}

void MainWindow::TogglePreRenewal() {
  ReloadChosen([this] { settings_.SetPreRenewal(preRenewalAction->isChecked()); },
               [this] { preRenewalAction->setChecked(!preRenewalAction->isChecked()); });
}

void MainWindow::ChooseClientNames() {
  QString filter;  // text files; the working text's dialogs keep theirs
  const auto chosen = dialogs_.OpenFileName(this, QStringLiteral("Choose the client's table of item names"),
                                            clientItemNames_.isEmpty() ? dicFolder_ : clientItemNames_, filter);
  if (chosen) SetClientItemNames(*chosen);
}

void MainWindow::ForgetClientNames() { SetClientItemNames({}); }

void MainWindow::SetClientItemNames(const QString& fileName) {
  const QString before = clientItemNames_;
  const auto use = [this](const QString& names) {
    clientItemNames_ = names;
    forgetClientNamesAction->setEnabled(!names.isEmpty());
  };
  use(fileName);
  ReloadChosen([this] { settings_.SetClientItemNames(clientItemNames_); }, [use, before] { use(before); });
}

void MainWindow::LintServerFolder() {
  const vt::DictionarySource source = ChosenSource();
  const auto chosen = dialogs_.ChooseFolder(this, QStringLiteral("Choose the root folder of the server to lint"),
                                            vt::IsServerRoot(source.folder) ? dicFolder_ : QString());
  if (!chosen) return;
  // Kept until the lint ends: a folder the lint cannot start in, or a Stop,
  // leaves the Check Log as it was.
  ServerFindings findings;
  vt::ServerRunCount count;
  const std::string root = LocalPath(*chosen);
  const vt::ItemNameStyle style = ItemStyle();  // the work's thread reads no widget
  // The window's dictionaries name the items and monsters, even when they
  // come from another folder than the server's: the user chose them.
  const bool ended = RunWatched(
      [&](vt::Progress& progress) {
        count = vt::RunOverServerScripts(*vt::FindCommand("lint-script"), tables_, root, source.mode, style,
                                         codePage_, findings, &progress);
      },
      {ScriptsText, 0, LateStop::Drop});
  if (!ended) return ShowStopped(QStringLiteral("Lint Server Folder"), QStringLiteral("the Check Log is as it was"));
  checkLog->Clear();
  for (LogEntry& entry : findings.entries) checkLog->Add(std::move(entry));
  ShowStatus(QString::fromStdString(vt::ServerRunSummary("Lint Server Folder", count)));
}

void MainWindow::ChooseAndLoadFile() {
  if (!MaySetTextAside()) return;
  const auto chosen =
      dialogs_.OpenFileName(this, QStringLiteral("Open a txt file for translation"), dialogFileName_, fileFilter_);
  if (!chosen) return;
  RememberChoice(*chosen);
  LoadFile(*chosen);
}

void MainWindow::SaveAs() {
  const auto chosen =
      dialogs_.SaveFileName(this, QStringLiteral("Save the translated file"), dialogFileName_, fileFilter_);
  if (!chosen) return;
  RememberChoice(*chosen);
  if (!SaveTo(LocalPath(*chosen))) return;
  fileLabel->SetFullText(*chosen);
  ShowHistory();
  SetDocument(*chosen);
  ShowStatus(QStringLiteral("Saved ") + documentName_);
}

void MainWindow::Save() {
  if (document_.Path().empty()) return SaveAs();
  if (!SaveTo(document_.Path())) return;
  ShowHistory();
  ShowStatus(QStringLiteral("Saved ") + documentName_);
}

bool MainWindow::SaveTo(const std::string& path) {
  // Off the interface thread; the text is only read meanwhile. Stopped, the
  // temporary file goes and the file keeps its bytes.
  const bool saved = RunWatched(
      [&](vt::Progress& progress) { document_.SaveAs(path, vt::FileOps::System(), &progress); },
      {LinesText, document_.Count(), LateStop::Keep});
  if (!saved) ShowStopped(QStringLiteral("Save"), QStringLiteral("the file is as it was"));
  return saved;
}

void MainWindow::ShowAbout() {
  // The servers' own licence: the tool reads their files and ships beside them.
  dialogs_.Message(title_, QStringLiteral("Vardanetool %1\nTranslates and checks the data files and NPC scripts "
                                          "of a Vardane game server.\n\nLicence: GNU General Public License, "
                                          "version 3 or later (GPL-3.0-or-later); no warranty.\n\n"
                                          "Dictionaries: %2\nQt %3")
                               .arg(QStringLiteral(VT_VERSION), QDir::toNativeSeparators(dicFolder_),
                                    QString::fromLatin1(qVersion())));
}

void MainWindow::SetDesignedPaneSizes() {
  // The text 329 wide, the log 185; the log's pane 145 high (label and list),
  // the monsters' 65, the items' 73.
  panes->setSizes({329, 185});
  logAndDictionaries->setSizes({145, 65, 73});
}

QSize MainWindow::FirstSize() const {
  // The status bar adds its height below the designed client area.
  return {kClientSize.width(),
          kClientSize.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height()};
}

void MainWindow::ResetLayout() {
  showNormal();
  SetDesignedPaneSizes();
  if (size() == FirstSize()) return;
  // The window manager may size the window later: the panes follow then.
  resetPending_ = true;
  resize(FirstSize());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (!resetPending_ || centralWidget()->size() != kClientSize) return;
  resetPending_ = false;
  SetDesignedPaneSizes();
}

void MainWindow::ShowUserGuide() {
  const QStringList places = UserGuidePlaces(QCoreApplication::applicationDirPath());
  const auto found = std::find_if(places.begin(), places.end(), [](const QString& f) { return QFileInfo(f).isFile(); });
  if (found == places.end()) {
    return dialogs_.Error(title_, QStringLiteral("The user guide is not installed. Looked for:\n") +
                                      QDir::toNativeSeparators(places.join(QLatin1Char('\n'))));
  }
  auto* guide = findChild<UserGuideWindow*>();
  // Opened at what the window does: the top of the guide is about building it.
  if (!guide) guide = new UserGuideWindow(*found, QStringLiteral("What it does"), this);
  guide->show();
  guide->raise();
  guide->activateWindow();
}

void MainWindow::ChooseEncoding(int codePage) {
  ShowInEncoding(codePage);
  if (!document_.Path().empty()) settings_.SetEncoding(QtPath(document_.Path()), codePage);
}

void MainWindow::ShowInEncoding(int codePage) {
  const auto& encodings = Encodings();
  const auto chosen = std::find_if(encodings.begin(), encodings.end(),
                                   [codePage](const Encoding& e) { return e.codePage == codePage; });
  // A remembered encoding this build does not offer is shown automatically.
  const qsizetype item = chosen == encodings.end() ? 0 : std::distance(encodings.begin(), chosen);
  const Encoding& shown = encodings[static_cast<size_t>(item)];
  encodingActions[item]->setChecked(true);
  textView->Model().SetDecoder(TextDecoder(shown.codePage));
  checkLog->SetDecoder(&textView->Model().Decoder());
  // Short, so the status line's own text keeps its room at the first size;
  // the tooltip says what Automatic chooses between.
  encodingLabel->setText(QString(shown.caption).remove(QLatin1Char('&')));
  encodingLabel->setToolTip(
      QStringLiteral("How the text's bytes are shown (View > Encoding)") +
      (shown.codePage == kAutomaticEncoding
           ? QStringLiteral(": UTF-8 when they are valid UTF-8, else code page %1").arg(DisplayCodePage().codePage)
           : QString()));
}

void MainWindow::Exit() { close(); }

bool MainWindow::MaySetTextAside() {
  if (!document_.Modified()) return true;
  switch (dialogs_.AskToSave(this, title_, documentName_)) {
    case Dialogs::UnsavedWork::Save:
      Guarded([this] { SaveAs(); });
      return !document_.Modified();  // not when the dialog was cancelled or the save failed
    case Dialogs::UnsavedWork::Discard:
      return true;
    case Dialogs::UnsavedWork::Cancel:
      break;
  }
  return false;
}

void MainWindow::OpenFile(const QString& fileName) {
  if (progress_) return;  // dropped while long work runs: one thing at a time
  const bool opened = Guarded([this, &fileName] {
    if (!MaySetTextAside()) return;
    dialogFileName_ = fileName;
    LoadFile(fileName);
  });
  if (!opened) settings_.ForgetRecentFile(fileName);  // a recent file that cannot be opened is no longer offered
}

void MainWindow::LoadFile(const QString& fileName, LogAfterLoad log) {
  // Read off the interface thread: the text shown stays until the file is
  // read whole, and stays for good when the user stops the load.
  const std::string path = LocalPath(fileName);
  vt::TextLines lines;
  const bool read = RunWatched(
      [&](vt::Progress& progress) { lines = vt::ReadTextFile(path, vt::FileOps::System(), &progress); },
      {LoadText, 2 * QFileInfo(fileName).size(), LateStop::Drop});
  if (!read) return ShowStopped(QStringLiteral("Load"), QStringLiteral("the text is as it was"));
  // Undo never goes back past a load: the document's history starts again.
  textView->Model().Reset([&] { document_.Load(path, std::move(lines)); });
  textView->scrollToTop();  // not where the previous file was left
  fileLabel->SetFullText(fileName);
  ShowInEncoding(settings_.Encoding(fileName));
  // See docs/behaviour.md, "The file type is suggested on load".
  fileTypeGroup->SetItemIndex(vt::SuggestFileType(LocalPath(QFileInfo(fileName).fileName()), document_));
  ShowHistory();
  SetDocument(fileName);
  // The status line keeps what it says of the entries kept.
  if (log == LogAfterLoad::Keep) return;
  // See docs/behaviour.md, "Loading a file clears the Check Log".
  checkLog->Clear();
  ShowStatus(QStringLiteral("Loaded %1: %2")
                 .arg(documentName_, QString::fromStdString(vt::Counted(document_.Count(), "line", "lines"))));
}

void MainWindow::RememberChoice(const QString& fileName) {
  dialogFileName_ = fileName;
  settings_.RememberChoice(fileName, fileFilter_);
}

void MainWindow::SetDocument(const QString& fileName) {
  documentName_ = QFileInfo(fileName).fileName();
  setWindowTitle(documentName_ + QStringLiteral("[*] - ") + title_);
  settings_.AddRecentFile(fileName);
  // A text saved under another name keeps the encoding it is shown in.
  settings_.SetEncoding(fileName, textView->Model().Decoder().CodePage());
}

void MainWindow::RefreshRecentFiles() {
  recentFilesMenu->clear();
  const QStringList files = settings_.RecentFiles();
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    QAction* action = recentFilesMenu->addAction(
        QStringLiteral("&%1 %2").arg(i + 1).arg(QString(file).replace(QLatin1Char('&'), QStringLiteral("&&"))));
    connect(action, &QAction::triggered, this, [this, file] { OpenFile(file); });
  }
  if (!files.isEmpty()) {
    recentFilesMenu->addSeparator();
    QAction* clear = recentFilesMenu->addAction(QStringLiteral("&Clear Recent"));
    clear->setObjectName(QStringLiteral("clearRecentAction"));
    connect(clear, &QAction::triggered, this, [this] {
      settings_.ClearRecentFiles();
      RefreshRecentFiles();
    });
  }
  recentFilesMenu->setEnabled(!files.isEmpty());
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Now that the panes have the window's size: restored earlier, the
  // splitters would share out the window's growth over the sizes restored.
  panes->restoreState(settings_.SplitterState(panes->objectName()));
  logAndDictionaries->restoreState(settings_.SplitterState(logAndDictionaries->objectName()));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (progress_) return event->ignore();  // Stop first: the work is taken back then
  if (!MaySetTextAside()) return event->ignore();
  settings_.SetGeometry(saveGeometry());
  for (QSplitter* splitter : {panes, logAndDictionaries}) {
    settings_.SetSplitterState(splitter->objectName(), splitter->saveState());
  }
  event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // A folder is refused at the drop, not accepted and then failed.
  if (QFileInfo(DraggedFile(event->mimeData())).isFile()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  if (!QFileInfo(file).isFile()) return event->ignore();
  event->acceptProposedAction();
  // Loaded once the drop is over: the question about unsaved work must not
  // hold up the application the file was dragged from.
  QMetaObject::invokeMethod(
      this, [this, file] { OpenFile(file); }, Qt::QueuedConnection);
}

void MainWindow::Go() {
  if (document_.Count() == 0) return ShowMessage("Please, load the file for translation first!");
  const vt::Command* command = vt::FileTypeCommand(fileTypeGroup->ItemIndex());
  if (!command) return ShowMessage("Please, select the file type first!");
  Execute(*command);
}

void MainWindow::CheckLogEntryChosen() {
  // See docs/behaviour.md, "Log entries lead to their line, the first line too".
  const LogEntry* entry = checkLog->SelectedEntry();
  if (entry == nullptr || entry->line == vt::kNoLine || !IsOfWorkingText(*entry)) return;
  textView->SelectLine(entry->line);  // past the end of the text: nothing
}

void MainWindow::CheckLogEntryClicked() {
  const LogEntry* entry = checkLog->SelectedEntry();
  if (entry == nullptr) return;
  if (IsOfWorkingText(*entry)) return CheckLogEntryChosen();
  // See docs/behaviour.md, "Log entries lead to their line, the first line too".
  // Copied: the entry is the log's, and the question about unsaved work
  // lets other events run.
  const QString file = QtPath(entry->file);
  const int line = entry->line;
  Guarded([&] {
    if (!MaySetTextAside()) return;
    LoadFile(file, LogAfterLoad::Keep);
    if (line != vt::kNoLine) textView->SelectLine(line);
  });
}

bool MainWindow::IsOfWorkingText(const LogEntry& entry) const {
  return entry.file.empty() ||
         (!document_.Path().empty() && QFileInfo(QtPath(entry.file)) == QFileInfo(QtPath(document_.Path())));
}

}  // namespace vt::window
