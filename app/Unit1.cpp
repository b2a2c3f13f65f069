#include "app/Unit1.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QUndoStack>
#include <algorithm>
#include <iterator>
#include <optional>

#include "app/Anchors.h"
#include "app/DisplayText.h"
#include "app/JpegImage.h"
#include "app/LinesStep.h"
#include "app/WaitCursor.h"
#include "commands/ServerRun.h"
#include "dict/DictionaryFiles.h"
#include "script/ScriptTools.h"
#include "text/CommandSummary.h"
#include "text/Errors.h"
#include "text/TextFile.h"

namespace vt::window {

namespace {

constexpr QSize kClientSize(523, 417);

// Texts of the command table, which are ASCII.
QString Text(std::string_view bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// Where a command stands in the command table.
qsizetype TableIndex(const vt::Command& command) {
  return static_cast<qsizetype>(&command - vt::Commands().data());
}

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

// Where a half's names came from, in short: "Monsters: mob_db.yml (+2
// imports)", "Items: item_db.conf, item_db2.conf, client names".
QString SourceSummary(const QString& half, const vt::DictionaryLoad& load) {
  QStringList files;
  for (const std::string& file : load.ownFiles) files << QFileInfo(QtPath(file)).fileName();
  QString summary = half + QStringLiteral(": ") + files.join(QStringLiteral(", "));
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

// "Dictionaries: 6 monsters, 8 items", and how many notes the load left.
QString DictionaryStatus(const vt::NameTables& tables, size_t notes) {
  const auto counted = [](size_t n, std::string_view one, std::string_view many) {
    return QString::fromStdString(vt::Counted(static_cast<long long>(n), one, many));
  };
  QString status = QStringLiteral("Dictionaries: %1, %2")
                       .arg(counted(tables.MobNames.Size(), "monster", "monsters"),
                            counted(tables.ItemNames.Size(), "item", "items"));
  if (notes > 0) status += QStringLiteral(", %1 in the Check Log").arg(counted(notes, "note", "notes"));
  return status;
}

// The findings of a lint of a server's scripts, as Check Log entries: they
// are about other files than the working text, so they concern none of its
// lines.
struct ServerFindings : vt::ServerRunReport {
  void Finding(const std::string& file, int line, const std::string& text, vt::EntryKind kind) override {
    entries.push_back({vt::FileLineText(file, line, text), vt::kNoLine, kind});
  }
  void FileError(const std::string& file, const std::string& message) override {
    Finding(file, vt::kNoLine, message, vt::EntryKind::Problem);
  }
  std::vector<LogEntry> entries;
};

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
class TForm1::MessagePrompt : public vt::Prompt {
 public:
  explicit MessagePrompt(TForm1& form) : form_(form) {}
  void Show(const std::string& text, int /*line*/) override { form_.ShowMessage(text); }

 private:
  TForm1& form_;
};

TForm1::TForm1(Dialogs& dialogs, QSettings& settings, const std::string& dicFolder, const QString& title,
               const vt::AnsiCodePageTable& codePage, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      settings_(settings),
      defaultDicFolder_(QtPath(dicFolder)),
      dicFolder_(settings_.DictionaryFolder().isEmpty() ? defaultDicFolder_ : settings_.DictionaryFolder()),
      clientItemNames_(settings_.ClientItemNames()),
      title_(title),
      codePage_(codePage),
      dialogFileName_(settings_.LastFolder()),
      fileFilter_(settings_.FileFilter()) {
  setObjectName(QStringLiteral("Form1"));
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
  // The status bar adds its height below the designed client area.
  if (!restoreGeometry(settings_.Geometry())) {
    resize(kClientSize.width(),
           kClientSize.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
  }
  FormCreate();
}

void TForm1::CreateControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setMinimumSize(kClientSize);  // smaller, and controls would cover each other
  setCentralWidget(client);
  auto* anchors = new Anchors(client, kClientSize);

  RGFileType = new RadioGroup(
      QStringLiteral("Select correct file type of the loaded file and an action, then press GO GO GO!"), FileTypes(),
      2, client);
  // Its own small font: eight items in a group 73 pixels high.
  QFont groupFont = font();
  groupFont.setPixelSize(10);
  RGFileType->setFont(groupFont);
  RGItemName = new RadioGroup(QStringLiteral("Items names type (for comments)"),
                              {QStringLiteral("NAME_ALIAS"), QStringLiteral("Just Name")}, 2, client);
  RGItemName->SetItemIndex(0);
  SpeedButton2 = new QToolButton(client);
  SpeedButton3 = new QToolButton(client);
  QFile logo(QStringLiteral(":/logo.jpg"));
  Image1 = new LogoImage(logo.open(QIODevice::ReadOnly) ? DecodeJpeg(logo.readAll()) : QImage(), client);
  Image1->setToolTip(QStringLiteral("Gotcha! This tool helps in some ways!"));
  // A stray click on the logo should not rewrite the text. See
  // docs/behaviour.md, "GO works; the logo does nothing".
  Image1->setEnabled(false);
  SpeedButton1 = new QToolButton(client);
  Label1 = new ElidedLabel(QStringLiteral("File for translation"), client);
  ListBoxT = new LineListBox(client);
  Label4 = new QLabel(QStringLiteral("Check Log"), client);
  LBLog = new LogListBox(client);
  Label2 = new ElidedLabel(QStringLiteral("Dictionary Mob_DB.txt"), client);
  ListBoxM = new LineListBox(client);
  Label3 = new ElidedLabel(QStringLiteral("Dictionary Item_DB.txt"), client);
  ListBoxI = new LineListBox(client);

  const std::pair<QObject*, const char*> names[] = {
      {RGFileType, "RGFileType"},     {RGItemName, "RGItemName"},     {SpeedButton1, "SpeedButton1"},
      {SpeedButton2, "SpeedButton2"}, {SpeedButton3, "SpeedButton3"}, {Image1, "Image1"},
      {Label1, "Label1"},             {Label2, "Label2"},             {Label3, "Label3"},
      {Label4, "Label4"},             {ListBoxT, "ListBoxT"},         {ListBoxM, "ListBoxM"},
      {ListBoxI, "ListBoxI"},         {LBLog, "LBLog"},
  };
  for (const auto& [object, name] : names) object->setObjectName(QLatin1String(name));

  for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton3}) {
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
  }

  anchors->Place(RGFileType, {0, 0, 417, 73});
  anchors->Place(RGItemName, {0, 72, 185, 41});
  anchors->Place(SpeedButton2, {192, 80, 129, 33});
  anchors->Place(SpeedButton3, {328, 80, 89, 33});
  anchors->Place(Image1, {424, 0, 99, 99}, kTop | kRight);
  anchors->Place(SpeedButton1, {424, 104, 97, 25}, kTop | kRight);
  // Label1 shows the loaded file's path, elided to the text list's width so
  // it never runs under the labels beside it.
  anchors->Place(Label1, {0, 120, 329, Label1->sizeHint().height()}, kLeft | kTop | kRight);
  anchors->Place(ListBoxT, {0, 136, 329, 281}, kLeft | kTop | kRight | kBottom);
  anchors->Place(Label4, {QPoint(336, 120), Label4->sizeHint()}, kTop | kRight);
  anchors->Place(LBLog, {336, 136, 185, 129}, kTop | kRight | kBottom);
  // The dictionary labels name their files: as wide as their lists.
  anchors->Place(Label2, {336, 272, 185, Label2->sizeHint().height()}, kRight | kBottom);
  anchors->Place(ListBoxM, {336, 288, 185, 49}, kRight | kBottom);
  anchors->Place(Label3, {336, 344, 185, Label3->sizeHint().height()}, kRight | kBottom);
  anchors->Place(ListBoxI, {336, 360, 185, 57}, kRight | kBottom);

  // The tab order chains what takes the focus: a radio group does not, its
  // items do.
  QList<QWidget*> tabOrder = {ListBoxM, ListBoxT, ListBoxI};
  for (QAbstractButton* item : RGFileType->Items()) tabOrder << item;
  tabOrder << LBLog;
  for (QAbstractButton* item : RGItemName->Items()) tabOrder << item;
  for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i) setTabOrder(tabOrder[i], tabOrder[i + 1]);
  ListBoxM->setFocus();

  connect(LBLog->selectionModel(), &QItemSelectionModel::currentChanged, this, &TForm1::LBLogClick);
  connect(LBLog, &QListView::clicked, this, &TForm1::LBLogClick);
}

QAction* TForm1::AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
                           Handler handler) {
  return AddAction(QLatin1String(name), caption, shortcut, [this, handler] { (this->*handler)(); });
}

QAction* TForm1::AddAction(const QString& name, const QString& caption, const QKeySequence& shortcut,
                           const std::function<void()>& work) {
  auto* action = new QAction(caption, this);
  action->setObjectName(name);
  // A shortcut belongs to the first action in list order that carries it:
  // two Qt actions with one shortcut would cancel each other out. See
  // docs/behaviour.md, "A shortcut goes to the first action that carries it".
  const bool taken = std::any_of(ActionList1.begin(), ActionList1.end(),
                                 [&](const QAction* earlier) { return earlier->shortcut() == shortcut; });
  if (!shortcut.isEmpty() && !taken) action->setShortcut(shortcut);
  connect(action, &QAction::triggered, this, [this, action, work] { RunAction(action, work); });
  addAction(action);
  ActionList1.append(action);
  return action;
}

QAction* TForm1::AddCommandAction(const vt::Command& command, const QKeySequence& shortcut) {
  QAction* action = AddAction(Text(command.actionName), Text(command.actionCaption), shortcut,
                              [this, &command] { Execute(command); });
  commandActions_[TableIndex(command)] = action;
  return action;
}

void TForm1::CreateActions() {
  const QKeySequence none;
  const QKeySequence ctrlT(Qt::CTRL | Qt::Key_T);
  const QKeySequence ctrlL(Qt::CTRL | Qt::Key_L);
  commandActions_.resize(static_cast<qsizetype>(vt::Commands().size()));
  // The command actions with a place of their own in the action list; the
  // others follow GO in the table's order.
  const auto command = [this](std::string_view batchName, const QKeySequence& shortcut) {
    return AddCommandAction(*vt::FindCommand(batchName), shortcut);
  };
  AReloadEngDB = AddAction("AReloadEngDB", QStringLiteral("Reload English DB"), none, &TForm1::AReloadEngDBExecute);
  AReloadEngDB->setStatusTip(QStringLiteral("Reload English Dictionary Files from the chosen folder"));
  ALoadFile = AddAction("ALoadFile", QStringLiteral("Load Txt File"), QKeySequence(Qt::CTRL | Qt::Key_O),
                        &TForm1::ALoadFileExecute);
  AExit = AddAction("AExit", QStringLiteral("&Exit"), none, &TForm1::AExitExecute);
  ATranslateMDB = command("mob-db", ctrlT);
  ASaveFile = AddAction("ASaveFile", QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_S),
                        &TForm1::ASaveFileExecute);
  ATranslateMobs = command("spawn", ctrlT);  // Ctrl+T stays with the action above
  ATranslate = AddAction("ATranslate", QStringLiteral("&GO GO GO!"), none, &TForm1::ATranslateExecute);
  ATranslateIDB = command("item-db", none);
  ATranslateIB = command("item-list", none);
  for (const vt::Command& c : vt::Commands()) {
    if (!commandActions_[TableIndex(c)]) AddCommandAction(c, c.batchName == "lint-script" ? ctrlL : none);
  }
  const auto action = [this](std::string_view batchName) {
    return commandActions_[TableIndex(*vt::FindCommand(batchName))];
  };
  ATranslateMBMP = action("mob-list");
  AFixScript = action("fix-script");
  ACheckScriptForErrors = action("check-script");
  AAddComments = action("add-comments");
  ALintScript = action("lint-script");
  ALintServerFolder = AddAction("ALintServerFolder", QStringLiteral("Lint Server Folder..."), none,
                                &TForm1::ALintServerFolderExecute);
  AChooseDictionaries = AddAction("AChooseDictionaries", QStringLiteral("Dictionaries..."), none,
                                  &TForm1::AChooseDictionariesExecute);
  APreRenewal = AddAction("APreRenewal", QStringLiteral("Pre-renewal Databases"), none, &TForm1::APreRenewalExecute);
  APreRenewal->setCheckable(true);
  APreRenewal->setChecked(settings_.PreRenewal());
  AChooseClientNames = AddAction("AChooseClientNames", QStringLiteral("Client Item Names..."), none,
                                 &TForm1::AChooseClientNamesExecute);
  AForgetClientNames = AddAction("AForgetClientNames", QStringLiteral("Forget Client Item Names"), none,
                                 &TForm1::AForgetClientNamesExecute);
  AForgetClientNames->setEnabled(!clientItemNames_.isEmpty());

  const std::pair<QToolButton*, QAction*> buttons[] = {
      {SpeedButton1, ATranslate}, {SpeedButton2, ACheckScriptForErrors}, {SpeedButton3, AAddComments}};
  for (const auto& [button, action] : buttons) {
    action->setIconText(action->text());  // keeps the "&" that marks the underlined letter
    button->setDefaultAction(action);
  }
  connect(Image1, &LogoImage::clicked, AAddComments, &QAction::trigger);
}

void TForm1::CreateMenus() {
  File = menuBar()->addMenu(QStringLiteral("File"));
  File->setObjectName(QStringLiteral("File"));
  File->addAction(ALoadFile);
  OpenRecent = File->addMenu(QStringLiteral("Open &Recent"));
  OpenRecent->setObjectName(QStringLiteral("OpenRecent"));
  File->addAction(ASaveFile);
  File->addSeparator();
  File->addAction(AChooseDictionaries);
  File->addAction(APreRenewal);
  File->addAction(AChooseClientNames);
  File->addAction(AForgetClientNames);
  File->addAction(AReloadEngDB);
  File->addSeparator();
  File->addAction(AExit);
  // Another window with the same settings may have added files.
  connect(File, &QMenu::aboutToShow, this, &TForm1::RefreshRecentFiles);
  RefreshRecentFiles();

  // Loading starts a new history; saving marks where the text is saved.
  UndoStack = new QUndoStack(this);
  UndoStack->setObjectName(QStringLiteral("UndoStack"));
  connect(UndoStack, &QUndoStack::cleanChanged, this, [this](bool clean) { setWindowModified(!clean); });
  AUndo = UndoStack->createUndoAction(this, QStringLiteral("&Undo"));
  AUndo->setObjectName(QStringLiteral("AUndo"));
  AUndo->setShortcuts(QKeySequence::Undo);
  ARedo = UndoStack->createRedoAction(this, QStringLiteral("&Redo"));
  ARedo->setObjectName(QStringLiteral("ARedo"));
  ARedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(AUndo, &QAction::triggered, this, [this] { ShowStatus(QStringLiteral("Undone: ") + UndoStack->redoText()); });
  connect(ARedo, &QAction::triggered, this, [this] { ShowStatus(QStringLiteral("Redone: ") + UndoStack->undoText()); });
  addAction(AUndo);
  addAction(ARedo);
  Edit = menuBar()->addMenu(QStringLiteral("Edit"));
  Edit->setObjectName(QStringLiteral("Edit"));
  Edit->addAction(AUndo);
  Edit->addAction(ARedo);
  Tools = menuBar()->addMenu(QStringLiteral("Tools"));
  Tools->setObjectName(QStringLiteral("Tools"));
  for (const vt::Command& command : vt::Commands()) {
    if (command.fileType.empty()) Tools->addAction(commandActions_[TableIndex(command)]);
  }
  Tools->addAction(ALintServerFolder);

  LabelStatus = new QLabel(statusBar());
  LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
  statusBar()->addWidget(LabelStatus, 1);
}

void TForm1::FormCreate() {
  // A remembered folder that is gone (moved, or on a drive not mounted) is
  // reported as a missing dictionary is; the default folder's names follow.
  const bool gone = !QFileInfo(dicFolder_).isDir();
  AReloadEngDB->trigger();
  if (gone && dicFolder_ != defaultDicFolder_) {
    dicFolder_ = defaultDicFolder_;
    AReloadEngDB->trigger();
  }
}

bool TForm1::RunAction(QAction* action, const std::function<void()>& work) {
  running_ = nullptr;
  vt::LineChanges changes;
  ListBoxT->RecordChanges(&changes);
  const int problemsBefore = LBLog->ProblemsAdded();
  QElapsedTimer timer;
  timer.start();
  const bool completed = Guarded(work);
  ListBoxT->RecordChanges(nullptr);

  const QString caption = running_ ? CommandCaption(*running_) : QString(action->text()).remove(QLatin1Char('&'));
  if (running_) {
    vt::CommandOutcome outcome;
    outcome.rewrites = running_->rewrites;
    outcome.linesChanged = changes.Count();
    outcome.problems = LBLog->ProblemsAdded() - problemsBefore;
    outcome.stopped = !completed;
    outcome.seconds = static_cast<double>(timer.elapsed()) / 1000.0;
    ShowStatus(QString::fromStdString(vt::CommandSummary(caption.toStdString(), outcome)));
  }
  // Lines changed before an error make a step too: nothing is undone by itself.
  if (!changes.Empty()) UndoStack->push(new LinesStep(caption, std::move(changes), *ListBoxT));
  return completed;
}

void TForm1::Execute(const vt::Command& command) {
  running_ = &command;  // reported and undone under its own name, when GO runs it too
  MessagePrompt prompt(*this);
  // A server's root folder tells the linter every function its scripts define.
  const vt::DictionarySource source = ChosenSource();
  const vt::CallScope scope{vt::IsServerRoot(source.folder) ? source.folder : std::string(), source.mode, {}};
  const std::unique_ptr<vt::CommandCall> call = vt::StartCall(command, tables_, scope);
  const std::string file = LocalPath(documentName_);
  command.run({*ListBoxT, tables_, *LBLog, prompt, ItemStyle(), codePage_, file, call.get()});
}

bool TForm1::Guarded(const std::function<void()>& work) {
  WaitCursor wait;
  std::optional<QString> error;
  try {
    work();
  } catch (const vt::DictionaryError& e) {
    error = ErrorBoxText(DictionaryErrorText(e));
  } catch (const std::exception& e) {
    error = ErrorBoxText(e.what());
  } catch (...) {
    error = QString();
  }
  // The lines rewritten before an error are shown behind its box.
  ListBoxT->FlushChanges();
  if (error) dialogs_.Error(title_, *error);
  return !error;
}

void TForm1::ShowMessage(const std::string& text) {
  ListBoxT->FlushChanges();
  dialogs_.Message(title_, DisplayText(text));
}

void TForm1::ShowStatus(const QString& text) { LabelStatus->setText(text); }

QString TForm1::CommandCaption(const vt::Command& command) const {
  return Text(command.actionCaption).remove(QLatin1Char('&'));
}

vt::ItemNameStyle TForm1::ItemStyle() const {
  return RGItemName->ItemIndex() == 0 ? vt::ItemNameStyle::Alias : vt::ItemNameStyle::Name;
}

vt::DictionarySource TForm1::ChosenSource() const {
  return {LocalPath(dicFolder_), APreRenewal->isChecked() ? vt::ServerMode::PreRenewal : vt::ServerMode::Renewal,
          LocalPath(clientItemNames_)};
}

void TForm1::AReloadEngDBExecute() {
  const vt::DictionarySource source = ChosenSource();
  MessagePrompt prompt(*this);
  // Half by half, so each label names its own files. A half whose files
  // cannot be read changes nothing; the items are read only when the
  // monsters were read to the end.
  const vt::DictionaryLoad mobs = vt::LoadMobDictionary(*ListBoxM, tables_, source, prompt);
  LBLog->Clear();
  ShowLoad(*Label2, QStringLiteral("Monsters"), mobs);
  bool complete = mobs.complete;
  if (complete) {
    const vt::DictionaryLoad items = vt::LoadItemDictionary(*ListBoxI, tables_, source, prompt);
    ShowLoad(*Label3, QStringLiteral("Items"), items);
    complete = items.complete;
  }
  if (complete) RGFileType->SetItemIndex(-1);
  ShowStatus(DictionaryStatus(tables_, LBLog->Entries().size()));
}

void TForm1::ShowLoad(ElidedLabel& label, const QString& half, const vt::DictionaryLoad& load) {
  label.SetFullText(SourceSummary(half, load));
  label.setToolTip(FileList(load));  // in place of the summary SetFullText puts there
  for (const vt::DictionaryNote& note : load.notes) LBLog->Add(NoteText(note), vt::kNoLine, vt::EntryKind::Note);
}

void TForm1::AChooseDictionariesExecute() {
  const auto chosen = dialogs_.ChooseFolder(
      this, QStringLiteral("Choose a dictionary folder or a server's root folder"), dicFolder_);
  if (!chosen) return;
  dicFolder_ = *chosen;
  settings_.SetDictionaryFolder(dicFolder_);
  AReloadEngDBExecute();
}

void TForm1::APreRenewalExecute() {
  settings_.SetPreRenewal(APreRenewal->isChecked());
  AReloadEngDBExecute();
}

void TForm1::AChooseClientNamesExecute() {
  QString filter;  // text files; the working text's dialogs keep theirs
  const auto chosen = dialogs_.OpenFileName(this, QStringLiteral("Choose the client's table of item names"),
                                            clientItemNames_.isEmpty() ? dicFolder_ : clientItemNames_, filter);
  if (chosen) SetClientItemNames(*chosen);
}

void TForm1::AForgetClientNamesExecute() { SetClientItemNames({}); }

void TForm1::SetClientItemNames(const QString& fileName) {
  clientItemNames_ = fileName;
  settings_.SetClientItemNames(fileName);
  AForgetClientNames->setEnabled(!fileName.isEmpty());
  AReloadEngDBExecute();
}

void TForm1::ALintServerFolderExecute() {
  const vt::DictionarySource source = ChosenSource();
  const auto chosen = dialogs_.ChooseFolder(this, QStringLiteral("Choose the root folder of the server to lint"),
                                            vt::IsServerRoot(source.folder) ? dicFolder_ : QString());
  if (!chosen) return;
  // Kept until the lists are read: a folder the lint cannot start in leaves
  // the Check Log as it was.
  ServerFindings findings;
  // The window's dictionaries name the items and monsters, even when they
  // come from another folder than the server's: the user chose them.
  const vt::ServerRunCount count = vt::RunOverServerScripts(*vt::FindCommand("lint-script"), tables_,
                                                            LocalPath(*chosen), source.mode, ItemStyle(), codePage_,
                                                            findings);
  LBLog->Clear();
  for (LogEntry& entry : findings.entries) LBLog->Add(std::move(entry.text), entry.line, entry.kind);
  ShowStatus(QString::fromStdString(vt::ServerRunSummary("Lint Server Folder", count)));
}

void TForm1::ALoadFileExecute() {
  if (!MaySetTextAside()) return;
  const auto chosen =
      dialogs_.OpenFileName(this, QStringLiteral("Open a txt file for translation"), dialogFileName_, fileFilter_);
  if (!chosen) return;
  RememberChoice(*chosen);
  LoadFile(*chosen);
}

void TForm1::ASaveFileExecute() {
  const auto chosen =
      dialogs_.SaveFileName(this, QStringLiteral("Save the translated file"), dialogFileName_, fileFilter_);
  if (!chosen) return;
  RememberChoice(*chosen);
  vt::WriteTextFile(LocalPath(*chosen), *ListBoxT);
  UndoStack->setClean();
  SetDocument(*chosen);
  ShowStatus(QStringLiteral("Saved ") + documentName_);
}

void TForm1::AExitExecute() { close(); }

bool TForm1::MaySetTextAside() {
  if (UndoStack->isClean()) return true;
  switch (dialogs_.AskToSave(this, title_, documentName_)) {
    case Dialogs::UnsavedWork::Save:
      Guarded([this] { ASaveFileExecute(); });
      return UndoStack->isClean();  // not when the dialog was cancelled or the save failed
    case Dialogs::UnsavedWork::Discard:
      return true;
    case Dialogs::UnsavedWork::Cancel:
      break;
  }
  return false;
}

void TForm1::OpenFile(const QString& fileName) {
  Guarded([this, &fileName] {
    if (!MaySetTextAside()) return;
    dialogFileName_ = fileName;
    LoadFile(fileName);
  });
}

void TForm1::LoadFile(const QString& fileName) {
  ListBoxT->Assign(vt::ReadTextFile(LocalPath(fileName)));
  Label1->SetFullText(fileName);
  RGFileType->SetItemIndex(-1);
  UndoStack->clear();  // undo never goes back past a load
  SetDocument(fileName);
  ShowStatus(QStringLiteral("Loaded %1: %2")
                 .arg(documentName_, QString::fromStdString(vt::Counted(ListBoxT->Count(), "line", "lines"))));
}

void TForm1::RememberChoice(const QString& fileName) {
  dialogFileName_ = fileName;
  settings_.RememberChoice(fileName, fileFilter_);
}

void TForm1::SetDocument(const QString& fileName) {
  documentName_ = QFileInfo(fileName).fileName();
  setWindowTitle(documentName_ + QStringLiteral("[*] - ") + title_);
  settings_.AddRecentFile(fileName);
}

void TForm1::RefreshRecentFiles() {
  OpenRecent->clear();
  const QStringList files = settings_.RecentFiles();
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QString& file = files[i];
    QAction* action = OpenRecent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QString(file).replace(
        QLatin1Char('&'), QStringLiteral("&&"))));
    connect(action, &QAction::triggered, this, [this, file] { OpenFile(file); });
  }
  OpenRecent->setEnabled(!files.isEmpty());
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!MaySetTextAside()) return event->ignore();
  settings_.SetGeometry(saveGeometry());
  event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  // Loaded once the drop is over: the question about unsaved work must not
  // hold up the application the file was dragged from.
  QMetaObject::invokeMethod(this, [this, file] { OpenFile(file); }, Qt::QueuedConnection);
}

void TForm1::ATranslateExecute() {
  if (ListBoxT->Count() == 0) return ShowMessage("Please, load the file for translation first!");
  const vt::Command* command = vt::FileTypeCommand(RGFileType->ItemIndex());
  if (!command) return ShowMessage("Please, select the file type first!");
  Execute(*command);
}

void TForm1::LBLogClick() {
  // See docs/behaviour.md, "Log entries lead to their line, the first line too".
  const LogEntry* entry = LBLog->SelectedEntry();
  if (entry == nullptr || entry->line == vt::kNoLine) return;
  ListBoxT->Select(entry->line);  // past the end of the text: nothing
}

}  // namespace vt::window
