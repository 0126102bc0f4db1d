// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/actions.h"

#include <QFile>
#include <cstdio>

#include "cli/english.h"
#include "cli/errors.h"
#include "files/report.h"
#include "files/save_file.h"
#include "files/screen_state.h"

namespace vek::cli {

namespace {

// Maps each restore problem to the reason printed after "--load FILE: ". Unreadable and None both
// fall through the switch to the generic message after it.
std::string WhyNotRestorable(RestoreProblem problem) {
    switch (problem) {
        case RestoreProblem::DependentCodeOutOfRange:
            return "the dependent-variable code must be 1 to 5";
        case RestoreProblem::PopulationByteInvalid:
            return "the population byte must be 0 (infinite) or 1 (finite)";
        case RestoreProblem::NDependentButInfinite:
            return "N cannot be dependent with an infinite population";
        case RestoreProblem::Unreadable:
        case RestoreProblem::None:
            break;
    }
    // Reached for Unreadable, the case where ReadScreenState gave no record. The message states
    // the byte count from kScreenStateSize, so it always matches the size the decoder requires.
    return "cannot read the file (missing, unreadable or shorter than " +
           std::to_string(kScreenStateSize) + " bytes)";
}

// Converts the command-line path with QFile::decodeName. That is the reverse of Qt's local 8-bit
// file-name encoding, so the bytes the user typed are the bytes the file system sees.
QString PathOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Any SaveResult other than Saved becomes one UsageError naming the option and path, for example
// "--save out.vkt: cannot write the file". Both --save and --report use it.
void Save(const std::string& option, const std::string& path, const QByteArray& bytes) {
    if (SaveBytes(PathOf(path), bytes) != SaveResult::Saved) {
        throw UsageError(option + " " + path + ": cannot write the file");
    }
}

// A negative V, which only a hand-made file holds, ends the run as it ends the window's event.
void EndAtNegativeVariance(const ScreenSession& session) {
    if (session.outcome() == RecalcOutcome::NegativeVariance) {
        throw UsageError(std::string(kNegativeVarianceInEnglish));
    }
}

// Visitor over the Action variant. It holds references, so it must not outlive the session or the
// warnings vector it was built with. Each overload either changes the session or throws
// UsageError, which leaves the session as the failing step left it.
struct Applier {
    ScreenSession& session;
    std::vector<std::string>& warnings;

    void operator()(const TypeInto& typing) const {
        // A refusal is worded with the session's separator so numbers read as the user typed them.
        // A correction, such as Z clamped, keeps the corrected value and only adds a warning.
        const planning::Entry entry = planning::Enter(session, typing.variable, typing.text);
        if (entry.refusal) throw UsageError(InEnglish(*entry.refusal, session.separator()));
        if (entry.result == planning::EntryResult::Corrected) {
            warnings.push_back(
                "warning: " + CorrectionInEnglish(typing.variable, typing.text, entry.correctedTo));
        }
    }

    void operator()(const ChoosePopulation& choice) const {
        // No check is needed here; any negative V met by the recalculation this may cause is
        // caught by Apply afterwards.
        session.ChoosePopulation(choice.population);
    }

    void operator()(const ChooseDependent& choice) const {
        // A false return is reported as the N-with-infinite-population case, the only refusal this
        // message names.
        if (!session.ChooseDependentVariable(choice.dependent)) {
            throw UsageError(
                "--dependent N: N can be dependent only with a finite population "
                "(choose --finite first)");
        }
    }

    void operator()(const Calculate&) const { session.RecalculateDependent(); }

    void operator()(const LoadFile& load) const {
        // A missing file and a file too short to decode both yield no record and share the
        // Unreadable message. A decoded record can still be refused by Restore for its contents.
        const std::optional<ScreenStateRecord> record = ReadScreenState(PathOf(load.path));
        const RestoreProblem problem =
            record ? session.Restore(*record) : RestoreProblem::Unreadable;
        if (problem != RestoreProblem::None) {
            throw UsageError("--load " + load.path + ": " + WhyNotRestorable(problem));
        }
    }

    void operator()(const SaveFile& save) const {
        // Encodes the session's current record, the stored values, and overwrites the file.
        Save("--save", save.path, EncodeScreenState(session.Record()));
    }
};

}  // namespace

// Entered in a fixed order: design effect, then clusters, then response rate. Each refusal is
// prefixed with "--" and stops the rest.
void ApplyDesign(ScreenSession& session, const DesignOptions& design) {
    const auto check = [&session](const planning::Entry& entry) {
        if (entry.refusal) {
            throw UsageError("--" + InEnglish(*entry.refusal, session.separator()));
        }
    };
    if (design.designEffect) {
        check(planning::Enter(session, planning::Variable::deff, *design.designEffect));
    }
    // Clusters are entered only as a pair; CheckCombinations has already refused one without the
    // other and refused them together with --deff.
    if (design.correlation && design.clusterSize) {
        check(planning::EnterClusters(session, *design.correlation, *design.clusterSize));
    }
    if (design.responseRate) {
        check(planning::Enter(session, planning::Variable::response_rate, *design.responseRate));
    }
}

// Only a recalculation can meet a negative V, and the first one to meet it ends the run.
void Apply(ScreenSession& session, const Action& action, std::vector<std::string>& warnings) {
    // std::visit picks the Applier overload for whichever alternative the action holds.
    std::visit(Applier{session, warnings}, action);
    // Checked after every action, not only Calculate, because loading a file or choosing the
    // population also recalculates.
    EndAtNegativeVariance(session);
}

void Recalculate(ScreenSession& session) {
    session.RecalculateDependent();
    EndAtNegativeVariance(session);
}

// Builds the report bytes once; only their destination depends on the path.
void WriteReport(const ScreenSession& session, const std::string& path) {
    const QByteArray bytes = BuildReport(session.Report());
    if (path != kStdoutPath) {
        Save("--report", path, bytes);
        return;
    }
    // A short write and a failed flush both count as failure. Flushing here lets an error on
    // stdout be reported with exit status 2 instead of being lost at exit.
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) ||
        std::fflush(stdout) != 0) {
        throw UsageError("--report -: cannot write on stdout");
    }
}

}  // namespace vek::cli
