#pragma once
// A project for the benchmarks: written into a temporary program folder and opened with a
// designer on it, as the batch command opens one.
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "combinations/combination_lists.h"
#include "common/message_service.h"
#include "design/column_designer.h"
#include "design/row_access.h"
#include "store/project.h"
#include "store/template_project.h"

namespace dorvek::bench {

// Dialogs are counted and answered with their default button; nothing is shown or played.
class SilentPlatform : public MessagePlatform {
  public:
    std::optional<DialogButton> ShowDialog(const DialogRequest&) override {
        ++dialogs;
        return DialogButton::Ok;
    }
    void PlaySound(const QString&) override {}
    void ProcessEvents() override {}
    bool EscapePressed() override { return false; }
    int dialogs = 0;
};

using FieldValues = std::vector<std::pair<const char*, QVariant>>;

// A project written into a temporary program folder and opened with a designer on it, as the
// batch command opens one.
class OpenProject {
  public:
    // The template project in the given units, or the default project with its examples.
    OpenProject(const QString& force, const QString& length, bool examples = false) {
        state_.programFolder = temp_.path();
        state_.projectFolder = temp_.filePath(QStringLiteral("proje.dvk"));
        const TableResult written = examples ? WriteExampleProject(state_.projectFolder, {})
                                             : WriteTemplateProject(state_.projectFolder, {});
        if (!written || !project_.OpenTables()) return;
        opened_ = true;
        if (!examples) {
            SetMain("KuvvetbirimiKOL", force);
            SetMain("UzunlukbirimiKOL", length);
        }
    }

    bool Opened() const { return opened_; }
    Project& project() { return project_; }
    Table& Columns() { return project_.Table5(); }
    ColumnDesigner& Designer() { return *designer_; }
    SilentPlatform& Platform() { return platform_; }

    void SetMain(const char* field, const QVariant& value) {
        Table& main = project_.Table1();
        if (!main.Edit()) opened_ = false;
        main.SetValue(field, value);
        if (!main.Post()) opened_ = false;
    }

    // The standard combinations of the load cases present, as the settings window writes them.
    void WriteStandardCombinations() {
        CombinationSettings settings;
        for (int p = 0; p < kLoadCaseCount; ++p)
            settings.presence[p] = RowText(project_.Table1(), "Fk" + QString::number(p + 1));
        SetMain("YukBirlesimleri",
                GenerateStandardCombinations(settings, std::nullopt).standardCombinations);
    }

    bool AddColumn(const FieldValues& values) {
        Table& k = Columns();
        if (!k.Append()) return false;
        k.SetValue("BetonSinifi", "C25/30");
        k.SetValue("Celikboyuna", "B420C");
        k.SetValue("NoktaSayisi", 4);
        for (const auto& [field, value] : values)
            if (!k.SetValue(field, value)) return false;
        return k.Post().ok;
    }

    // A designer made after the project's settings are complete, as the column window's is.
    ColumnDesigner& MakeDesigner() {
        designer_ = std::make_unique<ColumnDesigner>(project_, messages_);
        designer_->RefreshUnits();
        designer_->RefreshCombinationList();
        designer_->TickDiametersFromBarTable();
        return *designer_;
    }

  private:
    QTemporaryDir temp_;
    ProcessState state_;
    SilentPlatform platform_;
    MessageService messages_{state_, platform_};
    Project project_{state_};
    std::unique_ptr<ColumnDesigner> designer_;
    bool opened_ = false;
};

}  // namespace dorvek::bench
