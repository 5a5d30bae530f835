// The report's optional pages of solution steps: every column designed again on a private copy
// of the project, so that the report never writes the project it shows.
#include <map>

#include "design/project_copy.h"
#include "report/column_report.h"

namespace dorvek {

namespace {

// Reads each column's steps right after its design, before the run moves on, and tells the
// progress of the run.
class StepsCollector : public DesignerView, public RunProgress {
  public:
    explicit StepsCollector(const DiagramProgress& progress) : progress_(progress) {}
    void Attach(ColumnDesigner* designer) { designer_ = designer; }

    void ColumnDone(int /*index*/, int /*count*/) override {
        SolutionSteps steps = ReadSolutionSteps(*designer_);
        ReportSteps page;
        page.name = steps.name;
        // A column whose design gave no solution of its own shows why, never the numbers that
        // the state of an earlier column left behind.
        if (StepsAreOfTheColumn(steps)) {
            page.steps = std::move(steps);
        } else {
            page.problem = steps.explanation.isEmpty()
                               ? QStringLiteral("Bu kolonun tasarımı bir çözüm vermedi.")
                               : steps.explanation;
        }
        read_[page.name] = std::move(page);
    }
    void ColumnDone(int index, int count, const QString& /*name*/) override {
        if (progress_ && !progress_(index, count)) stopped_ = true;
    }
    bool CancelRequested() override { return stopped_; }

    bool Stopped() const { return stopped_; }
    std::map<QString, ReportSteps>& Read() { return read_; }

  private:
    const DiagramProgress& progress_;
    ColumnDesigner* designer_ = nullptr;
    std::map<QString, ReportSteps> read_;
    bool stopped_ = false;
};

// The explanation the run gave a column it could not store, if any.
QString RunExplanation(const ColumnMessages& messages, const QString& name, const QString& type) {
    for (const ColumnMessage& entry : messages.entries)
        if (entry.key == name + QLatin1Char('-') + type) return entry.value;
    return QString();
}

}  // namespace

bool ReadReportSteps(const QString& projectFolder, const RunSettings& settings,
                     ReportContent& content, const DiagramProgress& progress) {
    content.steps.clear();
    ProjectCopy copy(projectFolder);
    std::vector<ReportSteps> pages;
    bool stopped = false;
    {
        StepsCollector collector(progress);
        ColumnDesigner designer(copy.Opened(), copy.Messages(), &collector);
        collector.Attach(&designer);
        // An error that stops the whole run (no load combination in the many-triple mode) is
        // the reason of every column it left without steps.
        QString runError;
        try {
            RunDesignOfAllColumns(designer, settings, &collector);
        } catch (const DorvekError& error) {
            runError = QString::fromUtf8(error.what());
        }
        stopped = collector.Stopped();
        const ColumnMessages& told = designer.LastMessages();
        // The table keeps the columns in name order, as the report's table lists them.
        Table& k = designer.Columns();
        for (k.First(); !stopped && !k.Eof(); k.Next()) {
            const ColumnRecord record = designer.CurrentRecord();
            const auto found = collector.Read().find(record.name);
            if (found != collector.Read().end()) {
                pages.push_back(std::move(found->second));
                continue;
            }
            ReportSteps page;
            page.name = record.name;
            page.problem = runError;
            if (page.problem.isEmpty())
                page.problem = RunExplanation(told, record.name, record.type);
            if (page.problem.isEmpty()) page.problem = QStringLiteral("Bu kolon tasarlanamadı.");
            pages.push_back(std::move(page));
        }
    }
    if (stopped ||
        (progress && !progress(static_cast<int>(pages.size()), static_cast<int>(pages.size()))))
        return false;
    content.steps = std::move(pages);
    return true;
}

bool ReportStepsCache::Holds(const QString& projectFolder, bool multiTriple) const {
    return !stamp_.isEmpty() && stamp_ == ProjectDiagramStamp(projectFolder, multiTriple);
}

void ReportStepsCache::Keep(QByteArray stamp, std::vector<ReportSteps> steps) {
    stamp_ = std::move(stamp);
    steps_ = std::move(steps);
}

void ReportStepsCache::Clear() {
    stamp_.clear();
    steps_.clear();
}

}  // namespace dorvek
