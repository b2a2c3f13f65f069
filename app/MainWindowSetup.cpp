// Building the main window: its controls in the original layout, its
// actions, menus and status line, and the layout as the window grows,
// shrinks back or opens again.
#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "app/Anchors.h"
#include "app/DisplayText.h"
#include "app/JpegImage.h"
#include "app/MainWindowShared.h"
#include "app/TextEncoding.h"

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

// Where a command stands in the command table.
qsizetype TableIndex(const vt::Command& command) { return static_cast<qsizetype>(&command - vt::Commands().data()); }

// The items of the file-type group: the table's commands, in its order.
QStringList FileTypes() {
  QStringList types;
  for (int i = 0; const vt::Command* command = vt::FileTypeCommand(i); ++i) types << TableText(command->fileType);
  return types;
}

}  // namespace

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
  CreateStatusLine();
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

void MainWindow::AddCommandAction(const vt::Command& command) {
  commandActions_[TableIndex(command)] = AddAction(
      TableText(command.actionName), TableText(command.actionCaption),
      QKeySequence(TableText(command.shortcut), QKeySequence::PortableText), [this, &command] { Execute(command); });
}

QAction* MainWindow::CommandAction(std::string_view batchName) const {
  const vt::Command* command = vt::FindCommand(batchName);
  return command ? commandActions_[TableIndex(*command)] : nullptr;
}

void MainWindow::CreateActions() {
  const QKeySequence none;
  commandActions_.resize(static_cast<qsizetype>(vt::Commands().size()));
  // The action list of the original layout, where four commands have places
  // of their own: Translate Mob_DB comes before Translate Monsters, so the
  // Ctrl+T both carry is its. The other commands follow in the table's order.
  const auto command = [this](std::string_view batchName) { AddCommandAction(*vt::FindCommand(batchName)); };
  reloadDictionariesAction = AddAction("reloadDictionariesAction", QStringLiteral("Reload E&nglish DB"), none,
                                       &MainWindow::ReloadDictionaries);
  reloadDictionariesAction->setStatusTip(QStringLiteral("Reload English Dictionary Files from the chosen folder"));
  loadFileAction = AddAction("loadFileAction", QStringLiteral("&Load Txt File"), QKeySequence(Qt::CTRL | Qt::Key_O),
                             &MainWindow::ChooseAndLoadFile);
  exitAction = AddAction("exitAction", QStringLiteral("&Exit"), none, &MainWindow::Exit);
  command("mob-db");
  saveAsAction =
      AddAction("saveAsAction", QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_S), &MainWindow::SaveAs);
  command("spawn");
  goAction = AddAction("goAction", QStringLiteral("&GO GO GO!"), none, &MainWindow::Go);
  command("item-db");
  command("item-list");
  for (const vt::Command& c : vt::Commands()) {
    if (!commandActions_[TableIndex(c)]) AddCommandAction(c);
  }
  lintServerFolderAction = AddAction("lintServerFolderAction", QStringLiteral("Lint Server &Folder..."), none,
                                     &MainWindow::LintServerFolder);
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

  QAction* addComments = CommandAction("add-comments");
  const std::pair<QToolButton*, QAction*> buttons[] = {
      {goButton, goAction}, {scriptCheckButton, CommandAction("check-script")}, {addCommentsButton, addComments}};
  for (const auto& [button, action] : buttons) {
    action->setIconText(action->text());  // keeps the "&" that marks the underlined letter
    button->setDefaultAction(action);
  }
  connect(logo, &LogoImage::clicked, addComments, &QAction::trigger);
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
  QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
  viewMenu->setObjectName(QStringLiteral("viewMenu"));
  QMenu* encodingMenu = viewMenu->addMenu(QStringLiteral("&Encoding"));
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
  QAction* userGuideAction = helpMenu->addAction(QStringLiteral("&User Guide"), this, &MainWindow::ShowUserGuide);
  userGuideAction->setObjectName(QStringLiteral("userGuideAction"));
  userGuideAction->setShortcut(QKeySequence::HelpContents);
  aboutAction = helpMenu->addAction(QStringLiteral("&About Vardanetool"), this, &MainWindow::ShowAbout);
  aboutAction->setObjectName(QStringLiteral("aboutAction"));
}

void MainWindow::CreateStatusLine() {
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

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shown_) return;
  shown_ = true;
  // Now that the panes have the window's size: restored earlier, the
  // splitters would share out the window's growth over the sizes restored.
  panes->restoreState(settings_.SplitterState(panes->objectName()));
  logAndDictionaries->restoreState(settings_.SplitterState(logAndDictionaries->objectName()));
}

}  // namespace vt::window
