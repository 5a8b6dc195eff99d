#include "ui/pages/phase_settings_tab.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <array>

#include "forms/ui_phase_settings_tab.h"
#include "ui/debug_log.h"
#include "ui/document.h"
#include "ui/message_box.h"
#include "ui/number_entry.h"
#include "ui/prompts.h"

namespace molvex {

namespace {

enum Column {
    kNameColumn,
    kColorColumn,
    kDeltaG0Column,
    kDeltaH0Column,
    kDeltaS0Column,
    kLogAColumn,
    kDeltaGColumn,
    kStyleColumn,
    kShowLabelColumn,
    kAlwaysShowColumn,
    kExcludeColumn,
    kColumnCount
};
constexpr std::array<int, kColumnCount> kColumnWidths{80, 25, 72, 72, 80, 55, 72, 65, 65, 65, 65};

Qt::Alignment ColumnAlignment(int column) {
    const bool number = column >= kDeltaG0Column && column <= kDeltaGColumn;
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

// The data keep dS0 in kJ/(mol K); the tab shows and reads J/(mol K).
constexpr double kJoulesPerKilojoule = 1000;
// The trackbar's range with no phase selected.
constexpr double kDefaultLowerLogA = -10;
constexpr double kDefaultUpperLogA = 5;
constexpr PackedColor kWhite = MakeColor(255, 255, 255);

QColor ToQColor(PackedColor color) {
    const Rgb rgb = ColorToRgb(color);
    return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// The colour cell shows the phase's colour whether the row is selected or not.
class ColorCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QBrush>());
    }
};

// The list's rows: the diagram's phases, then the reference lines drawn over
// it, which take the same editors except the two flags of the computation.
int RowCount(const SystemModel& model) {
    return static_cast<int>(model.DiagramPhases().size() + model.ReferenceLines().size());
}

bool IsLineRow(const SystemModel& model, int row) {
    return row >= static_cast<int>(model.DiagramPhases().size());
}

const Phase& EntryOfRow(const SystemModel& model, int row) {
    const int phases = static_cast<int>(model.DiagramPhases().size());
    return row < phases ? *model.DiagramPhases()[row] : *model.ReferenceLines()[row - phases];
}

Phase& EntryOfRow(SystemModel& model, int row) {
    const int phases = static_cast<int>(model.DiagramPhases().size());
    return row < phases ? model.DiagramPhaseAt(row) : model.ReferenceLineAt(row - phases);
}

// The value the selected phases share: nothing while none is selected, and
// nothing once two differ.
template <class T>
class Common {
public:
    void Take(const T& value) {
        if (state_ == State::Unseen) {
            value_ = value;
            state_ = State::Shared;
        } else if (!(value_ == value)) {
            state_ = State::Differs;
        }
    }
    void Drop() { state_ = State::Differs; }
    std::optional<T> Value() const {
        return state_ == State::Shared ? std::optional<T>(value_) : std::nullopt;
    }

private:
    enum class State { Unseen, Shared, Differs };
    T value_{};
    State state_ = State::Unseen;
};

// What the selected phases share, and the log-activity range that covers
// them all. Energies the set-up does not show count as not shared.
struct Shared {
    Common<std::string> Name;
    Common<double> DeltaG0, DeltaH0, DeltaS0, LogA, DeltaG;
    Common<PackedColor> Color;
    Common<DrawStyle> Style;
    Common<bool> ShowLabel, AlwaysShow, Excluded;
    bool HasLine = false;  // a reference line is among them
    double Lower = kDefaultLowerLogA;
    double Upper = kDefaultUpperLogA;
};

Shared SharedBy(const SystemModel& model, const std::vector<int>& rows) {
    Shared shared;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Phase& phase = EntryOfRow(model, rows[i]);
        shared.Name.Take(phase.Name());
        shared.DeltaG0.Take(phase.DeltaG0());
        shared.DeltaH0.Take(phase.DeltaH0());
        shared.DeltaS0.Take(phase.DeltaS0());
        shared.LogA.Take(phase.LogA());
        shared.DeltaG.Take(phase.DeltaG());
        shared.Color.Take(phase.Color());
        shared.Style.Take(phase.Style());
        shared.ShowLabel.Take(phase.ShowLabel());
        shared.AlwaysShow.Take(phase.AlwaysShow());
        shared.Excluded.Take(phase.ExcludedFromCalc());
        if (IsLineRow(model, rows[i])) {
            shared.HasLine = true;
            shared.AlwaysShow.Drop();
            shared.Excluded.Drop();
        }
        const bool first = i == 0;
        shared.Lower =
            first ? phase.LogALowerLimit() : std::min(shared.Lower, phase.LogALowerLimit());
        shared.Upper =
            first ? phase.LogAUpperLimit() : std::max(shared.Upper, phase.LogAUpperLimit());
    }
    if (!model.IsTemperatureDependent()) {
        shared.DeltaH0.Drop();
        shared.DeltaS0.Drop();
    }
    if (model.HasTemperatureAxis()) shared.DeltaG.Drop();
    return shared;
}

// The common value the list's `column` shows, in the unit it shows.
std::optional<double> CommonNumber(const Shared& shared, int column) {
    std::optional<double> value;
    double factor = 1;
    switch (column) {
        case kDeltaG0Column: value = shared.DeltaG0.Value(); break;
        case kDeltaH0Column: value = shared.DeltaH0.Value(); break;
        case kDeltaS0Column:
            value = shared.DeltaS0.Value();
            factor = kJoulesPerKilojoule;
            break;
        case kLogAColumn: value = shared.LogA.Value(); break;
        case kDeltaGColumn: value = shared.DeltaG.Value(); break;
        default: break;
    }
    if (value) *value *= factor;
    return value;
}

void ShowCommonNumber(QLineEdit& edit, const std::optional<double>& value) {
    edit.setText(value ? ShowNumber(*value) : QString());
}

}  // namespace

PhaseSettingsTab::PhaseSettingsTab(Document& document, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::PhaseSettingsTab>()), document_(document) {
    ui_->setupUi(this);
    SetUpList();
    SetUpEnergyEditors();
    SetUpAttributes();
    SetUpTrackbar();
    Retranslate();
    connect(&document_, &Document::Changed, this, [this](ChangeSet changes) {
        if (changes.Has(Change::Temperature)) stale_ = true;
    });
}

PhaseSettingsTab::~PhaseSettingsTab() = default;

void PhaseSettingsTab::SetUpList() {
    QTableWidget& table = *ui_->phaseTable;
    table.horizontalHeader()->setSectionsClickable(false);
    // The narrow colour column is narrower than the style's smallest section.
    table.horizontalHeader()->setMinimumSectionSize(
        *std::min_element(kColumnWidths.begin(), kColumnWidths.end()));
    for (int column = 0; column < kColumnCount; ++column) {
        table.setColumnWidth(column, kColumnWidths[column]);
        table.horizontalHeaderItem(column)->setTextAlignment(ColumnAlignment(column));
    }
    table.setItemDelegateForColumn(kColorColumn, new ColorCellDelegate(&table));
    // The selection stays as visible while the user works in the editors.
    QPalette palette = table.palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    table.setPalette(palette);
    connect(&table, &QTableWidget::itemSelectionChanged, this, [this] {
        if (filling_) return;
        qCDebug(MolvexLog, "Phase selection changed.");
        ShowSelection(true);
    });
}

void PhaseSettingsTab::SetUpEnergyEditors() {
    energy_editors_ = {
        {ui_->deltaG0Edit, ui_->applyDeltaG0Button,
         QT_TR_NOOP("Change dG0? (dH0 will also be changed.)"), Quantity::Energy,
         [](Phase& p, double x, std::string_view) {
             return p.ChangeEnergies(x, p.DeltaH0() + (x - p.DeltaG0()), p.DeltaS0());
         },
         kDeltaG0Column, true, false},
        {ui_->deltaH0Edit, ui_->applyDeltaH0Button,
         QT_TR_NOOP("Change dH0? (dG0 will also be changed.)"), Quantity::Energy,
         [](Phase& p, double x, std::string_view) {
             return p.ChangeEnergies(p.DeltaG0() + (x - p.DeltaH0()), x, p.DeltaS0());
         },
         kDeltaH0Column, true, false},
        // The edit shows and reads J/(mol K), the unit of the entropy's bound.
        {ui_->deltaS0Edit, ui_->applyDeltaS0Button,
         QT_TR_NOOP("Change dS0? (dH0 will also be changed.)"), Quantity::Entropy,
         [this](Phase& p, double x, std::string_view) {
             const double s = x / kJoulesPerKilojoule;
             return p.ChangeEnergies(p.DeltaG0(), p.DeltaG0() + s * Model().FileTemperature(), s);
         },
         kDeltaS0Column, true, false},
        {ui_->logActivityEdit, ui_->applyLogActivityButton, nullptr, Quantity::LogA,
         [](Phase& p, double x, std::string_view shown) { return p.SetLogA(x, shown); },
         kLogAColumn, true, true},
        {ui_->deltaGEdit, ui_->applyDeltaGButton,
         QT_TR_NOOP("Change dG? (Activity will also be changed.)"), Quantity::Energy,
         [](Phase& p, double x, std::string_view shown) { return p.SetDeltaG(x, shown); },
         kDeltaGColumn, false, true},
    };
    for (const EnergyEditor& editor : energy_editors_) {
        auto apply = [this, &editor] { ApplyEnergy(editor); };
        connect(editor.Apply, &QPushButton::clicked, this, apply);
        connect(editor.Edit, &QLineEdit::returnPressed, this, apply);
    }
}

void PhaseSettingsTab::SetUpAttributes() {
    connect(ui_->applyPhaseNameButton, &QPushButton::clicked, this, &PhaseSettingsTab::ApplyName);
    connect(ui_->phaseNameEdit, &QLineEdit::returnPressed, this, &PhaseSettingsTab::ApplyName);
    connect(ui_->changePhaseColorButton, &QPushButton::clicked, this,
            &PhaseSettingsTab::ChangeColor);

    // Only the user's own input writes, by a click, a key or a screen
    // reader's action: showing the selection changes the states quietly.
    connect(ui_->styleGroup, &RadioGroup::ItemChosen, this, &PhaseSettingsTab::ApplyStyle);
    connect(ui_->showLabelCheck, &QCheckBox::stateChanged, this,
            [this] { ApplyFlag(*ui_->showLabelCheck, &Phase::SetShowLabel); });
    connect(ui_->alwaysShowCheck, &QCheckBox::stateChanged, this,
            [this] { ApplyFlag(*ui_->alwaysShowCheck, &Phase::SetAlwaysShow); });
    connect(ui_->excludeCheck, &QCheckBox::stateChanged, this,
            [this] { ApplyFlag(*ui_->excludeCheck, &Phase::SetExcludeFromCalc); });
}

void PhaseSettingsTab::SetUpTrackbar() {
    RangeTrackbar& trackbar = *ui_->logActivityTrackbar;
    trackbar.SetEndRules(RangeTrackbar::EndReading::Strict,
                         RangeTrackbar::EndClamping::WhileThumbShown);
    trackbar.SetQuantity(Quantity::LogA);
    connect(&trackbar, &RangeTrackbar::ValueChanged, this, &PhaseSettingsTab::ApplyTrackbarValue);
    connect(&trackbar, &RangeTrackbar::LowerEndChanged, this,
            [this](double end) { StoreEnd(&Phase::SetLogALowerLimit, end); });
    connect(&trackbar, &RangeTrackbar::UpperEndChanged, this,
            [this](double end) { StoreEnd(&Phase::SetLogAUpperLimit, end); });
}

SystemModel& PhaseSettingsTab::Model() { return *document_.Model(); }

void PhaseSettingsTab::Enter() {
    stale_ = false;
    FillList();
    ShowSelection(true);
}

void PhaseSettingsTab::ShowIfStale() {
    qCDebug(MolvexLog, "Phase settings tab shown.");
    if (stale_) Enter();
}

void PhaseSettingsTab::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui_->retranslateUi(this);
        Retranslate();
    }
    QWidget::changeEvent(event);
}

// Each column at its usual width, or wider where the language's header
// needs more, so that no header is cut off.
void PhaseSettingsTab::FitColumnsToHeaders() {
    QTableWidget& table = *ui_->phaseTable;
    const QHeaderView& header = *table.horizontalHeader();
    for (int column = 0; column < kColumnCount; ++column) {
        table.setColumnWidth(column,
                             std::max(kColumnWidths[column], header.sectionSizeHint(column)));
    }
    // The style column's cells hold the longest words ("塗りつぶし"): it takes
    // the widest of them whole, with the cell's margins.
    constexpr int kCellMargins = 12;
    int widest = table.columnWidth(kStyleColumn);
    for (const QString& style : {tr("Paint"), tr("Frame"), tr("Invisible")})
        widest = std::max(widest, table.fontMetrics().horizontalAdvance(style) + kCellMargins);
    table.setColumnWidth(kStyleColumn, widest);
}

// The texts the tab sets itself: the style items, the trackbar's questions,
// and the list's cells of styles and yes or no.
void PhaseSettingsTab::Retranslate() {
    ui_->styleGroup->SetItems({tr("Paint"), tr("Frame"), tr("Invisible")});
    RangeTrackbar& trackbar = *ui_->logActivityTrackbar;
    trackbar.SetPrompts(tr("Input lower limit for the log activity trackbar."),
                        tr("Input upper limit for the log activity trackbar."));
    trackbar.SetAccessibleName(ui_->logActivityTrackbarLabel->text());
    // A table takes no name from its label's buddy.
    ui_->phaseTable->setAccessibleName(ui_->phaseTableLabel->text());
    FitColumnsToHeaders();
    if (document_.Model() == nullptr) return;
    const int rows = ui_->phaseTable->rowCount();
    if (rows != RowCount(Model())) return;
    for (int row = 0; row < rows; ++row) FillRow(row);
}

// ------------------------------------------------------------------ the list

void PhaseSettingsTab::FillList() {
    const int count = RowCount(Model());
    qCDebug(MolvexLog, "Filling the phase list with %d phases and reference lines.", count);
    QTableWidget& table = *ui_->phaseTable;
    filling_ = true;
    table.setRowCount(0);
    table.setRowCount(count);
    for (int row = 0; row < count; ++row) FillRow(row);
    filling_ = false;
}

void PhaseSettingsTab::SetCell(int row, int column, const QString& text) {
    QTableWidget& table = *ui_->phaseTable;
    QTableWidgetItem* item = table.item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setTextAlignment(ColumnAlignment(column));
        table.setItem(row, column, item);
    }
    item->setText(text);
}

void PhaseSettingsTab::FillRow(int row) {
    const SystemModel& model = Model();
    const Phase& phase = EntryOfRow(model, row);
    const bool temperature_dependent = model.IsTemperatureDependent();
    const bool shows_delta_g = !model.HasTemperatureAxis();
    const QString style_texts[] = {tr("Paint"), tr("Frame"), tr("Invisible")};
    auto yes_no = [](bool on) { return on ? tr("Yes") : tr("No"); };

    SetCell(row, kNameColumn, QString::fromStdString(phase.Name()));
    SetCell(row, kColorColumn, QString());
    ui_->phaseTable->item(row, kColorColumn)->setBackground(ToQColor(phase.Color()));
    SetCell(row, kDeltaG0Column, ShowNumber(phase.DeltaG0()));
    SetCell(row, kDeltaH0Column, temperature_dependent ? ShowNumber(phase.DeltaH0()) : QString());
    SetCell(row, kDeltaS0Column,
            temperature_dependent ? ShowNumber(phase.DeltaS0() * kJoulesPerKilojoule) : QString());
    SetCell(row, kLogAColumn, ShowNumber(phase.LogA()));
    SetCell(row, kDeltaGColumn, shows_delta_g ? ShowNumber(phase.DeltaG()) : QString());
    SetCell(row, kStyleColumn, style_texts[static_cast<int>(phase.Style())]);
    SetCell(row, kShowLabelColumn, yes_no(phase.ShowLabel()));
    SetCell(row, kAlwaysShowColumn, yes_no(phase.AlwaysShow()));
    SetCell(row, kExcludeColumn, yes_no(phase.ExcludedFromCalc()));
    if (IsLineRow(model, row)) MarkLineRow(row);
}

// A reference line's row: its name in italics, explained on hovering, and no
// flags of the computation, in which a line takes no part.
void PhaseSettingsTab::MarkLineRow(int row) {
    QTableWidget& table = *ui_->phaseTable;
    QTableWidgetItem& name = *table.item(row, kNameColumn);
    QFont font = name.font();
    font.setItalic(true);
    name.setFont(font);
    name.setToolTip(tr("Reference line: drawn over the diagram, not part of the calculation"));
    SetCell(row, kAlwaysShowColumn, QString());
    SetCell(row, kExcludeColumn, QString());
}

std::vector<int> PhaseSettingsTab::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : ui_->phaseTable->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// ------------------------------------------------------------------ showing the selection

void PhaseSettingsTab::ShowSelection(bool reset_trackbar) {
    const SystemModel& model = Model();
    const int rows = ui_->phaseTable->rowCount();
    if (rows != RowCount(model) || !model.IsReady()) return;
    const std::vector<int> selected = SelectedRows();
    qCDebug(MolvexLog, "Showing the phase selection: %d rows, %d selected.", rows,
            static_cast<int>(selected.size()));

    const Shared shared = SharedBy(model, selected);

    ui_->phaseNameEdit->setText(shared.Name.Value() ? QString::fromStdString(*shared.Name.Value())
                                                    : QString());
    for (const EnergyEditor& editor : energy_editors_)
        ShowCommonNumber(*editor.Edit, CommonNumber(shared, editor.Column));

    RangeTrackbar& trackbar = *ui_->logActivityTrackbar;
    trackbar.SetThumbShown(shared.LogA.Value().has_value());
    if (reset_trackbar) {
        // A new lower end given to several phases can pass the upper end of
        // one of them; the trackbar then shows one unit above the lower end.
        trackbar.SetRange(shared.Lower,
                          shared.Lower < shared.Upper ? shared.Upper : shared.Lower + 1);
        if (shared.LogA.Value()) trackbar.SetValue(*shared.LogA.Value());
    }

    ShowColor(shared.Color.Value().value_or(kWhite));
    ui_->styleGroup->SetCurrentIndex(shared.Style.Value() ? static_cast<int>(*shared.Style.Value())
                                                          : -1);
    ShowCheck(*ui_->showLabelCheck, shared.ShowLabel.Value());
    ShowCheck(*ui_->alwaysShowCheck, shared.AlwaysShow.Value());
    ShowCheck(*ui_->excludeCheck, shared.Excluded.Value());
    // The computation's flags have no meaning for a reference line.
    ui_->alwaysShowCheck->setEnabled(!shared.HasLine);
    ui_->excludeCheck->setEnabled(!shared.HasLine);

    const bool delta_g_editable = !model.HasTemperatureAxis() && model.Temperature() > 0;
    ui_->deltaGEdit->setEnabled(delta_g_editable);
    ui_->applyDeltaGButton->setEnabled(delta_g_editable);
}

void PhaseSettingsTab::ShowEnergy(const EnergyEditor& editor) {
    ShowCommonNumber(*editor.Edit, CommonNumber(SharedBy(Model(), SelectedRows()), editor.Column));
}

void PhaseSettingsTab::ShowCheck(QCheckBox& box, const std::optional<bool>& common) {
    const QSignalBlocker quiet(box);
    if (!common) {
        box.setCheckState(Qt::PartiallyChecked);  // the box takes the third state for it
        return;
    }
    // The check state is set as a whole: setChecked would leave a box that
    // was grayed (and so already counts as checked) painted gray.
    box.setTristate(false);
    box.setCheckState(*common ? Qt::Checked : Qt::Unchecked);
}

void PhaseSettingsTab::ShowColor(PackedColor color) {
    shown_color_ = color;
    QPalette palette = ui_->phaseColorBox->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    ui_->phaseColorBox->setPalette(palette);
}

// ------------------------------------------------------------------ editors

void PhaseSettingsTab::ApplyName() {
    const QString text = ui_->phaseNameEdit->text();
    EditSelected([&](Phase& phase) { phase.SetName(text.toStdString()); });
    for (int row : SelectedRows()) SetCell(row, kNameColumn, text);
}

void PhaseSettingsTab::EditSelected(const std::function<void(Phase&)>& change) {
    const std::vector<int> rows = SelectedRows();
    document_.Edit([&](SystemModel& model) {
        for (int row : rows) change(EntryOfRow(model, row));
    });
}

void PhaseSettingsTab::ApplyEnergy(const EnergyEditor& editor) {
    const std::optional<double> x = ReadNumberStrictly(this, *editor.Edit);
    if (!x) return;
    const std::string shown = TextAsTyped(*editor.Edit);
    if (editor.Question != nullptr) {
        if (auto refusal = CheckMagnitude(editor.Bound, *x, shown)) return Refuse(editor, *refusal);
        if (!Confirm(this, tr(editor.Question))) return;
    }
    const QString typed = editor.Edit->text();
    std::vector<int> changed_rows;
    Refusal first_refusal;
    const std::vector<int> rows = SelectedRows();
    document_.Edit([&](SystemModel& model) {
        // A phase that refuses keeps its values, and its line shows them.
        for (int row : rows) {
            Refusal refusal = editor.Change(EntryOfRow(model, row), *x, shown);
            if (!refusal)
                changed_rows.push_back(row);
            else
                KeepFirstRefusal(first_refusal, std::move(refusal));
        }
    });
    if (changed_rows.empty() && first_refusal) return Refuse(editor, *first_refusal);
    if (first_refusal) ShowUserMessage(this, *first_refusal);
    for (int row : rows) FillRow(row);
    if (editor.ShowsTyped) {
        for (int row : changed_rows) SetCell(row, editor.Column, typed);
    }
    ShowSelection(editor.ResetTrackbar);
}

void PhaseSettingsTab::Refuse(const EnergyEditor& editor, const UserMessage& refusal) {
    ShowUserMessage(this, refusal);
    ShowEnergy(editor);
}

void PhaseSettingsTab::ChangeColor() {
    // The dialog's custom colours offer the colour the box shows, and nothing else.
    const std::optional<QColor> chosen = CurrentPrompts().AskColor(
        this, {.Initial = ToQColor(shown_color_), .OffersOnlyInitialAsCustom = true});
    if (!chosen) return;
    const PackedColor color = MakeColor(chosen->red(), chosen->green(), chosen->blue());
    EditSelected([color](Phase& phase) { phase.SetColor(color); });
    for (int row : SelectedRows())
        ui_->phaseTable->item(row, kColorColumn)->setBackground(ToQColor(color));
    ShowColor(color);
}

void PhaseSettingsTab::ApplyStyle(int item) {
    EditSelected([item](Phase& phase) { phase.SetStyle(static_cast<DrawStyle>(item)); });
    for (int row : SelectedRows()) FillRow(row);
}

// A click takes a grayed box to checked; from then on the box has two states.
void PhaseSettingsTab::ApplyFlag(QCheckBox& box, void (Phase::*set)(bool)) {
    box.setTristate(false);
    const bool on = box.isChecked();
    EditSelected([set, on](Phase& phase) { (phase.*set)(on); });
    for (int row : SelectedRows()) FillRow(row);
}

// ------------------------------------------------------------------ trackbar

void PhaseSettingsTab::ApplyTrackbarValue(double value) {
    const QString text = ShowNumber(value);
    if (ui_->logActivityEdit->text() == text) return;
    ui_->logActivityEdit->setText(text);
    // The phases take the number as shown, with at most five significant digits.
    const double log_a = ReadNumber(text).value_or(value);
    EditSelected([log_a](Phase& phase) { phase.SetLogA(log_a); });
    for (int row : SelectedRows()) FillRow(row);
    ShowSelection(false);
}

// A phase that refuses the end keeps its range; the trackbar then shows the
// range of the selection again.
void PhaseSettingsTab::StoreEnd(Refusal (Phase::*set_end)(double), double end) {
    Refusal first_refusal;
    EditSelected([&](Phase& phase) { KeepFirstRefusal(first_refusal, (phase.*set_end)(end)); });
    if (!first_refusal) return;
    ShowUserMessage(this, *first_refusal);
    ShowSelection(true);
}

}  // namespace molvex
