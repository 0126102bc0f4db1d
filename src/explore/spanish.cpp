// SPDX-License-Identifier: GPL-3.0-or-later
#include "explore/spanish.h"

#include "planning/confidence.h"
#include "planning/csv_reader.h"
#include "planning/percent.h"
#include "planning/strata_file.h"
#include "platform/shown.h"

using vek::platform::Shown;

namespace vek::explore {

namespace {

using planning::DesignValue;
using planning::Reason;
using planning::StrataColumn;
using planning::StrataProblem;
using planning::SweepFault;
using planning::Variable;
using planning::VariableOf;

// Formats the quantity with the screen's decimal separator and passes it through Shown for
// display.
QString Text(Quantity value, char separator) {
    return Shown(QuantityToText(value, separator));
}

// The fraction as a percentage in the given separator.
QString Percent(Quantity fraction, char separator) {
    return Shown(planning::PercentText(fraction, separator));
}

// "V" … "N", "p": as vek-calc names the variable.
QString Name(Variable variable) {
    const std::string_view name = planning::NameOf(variable);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The field the variable is typed into, as the screen names it: V for p.
QString Symbol(Variable variable) {
    // Variables without a field of their own fall back to their vek-calc name.
    const std::optional<Field> field = planning::FieldOf(variable);
    if (!field) return Name(variable);
    const std::string_view symbol = SymbolOf(*field);
    return QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

// The variable as the subject of a sentence.
QString Subject(Variable variable) {
    // Only p, contacts and the design variables get a Spanish phrase; any other variable starts
    // the sentence with its screen symbol, for example "V" or "E".
    switch (variable) {
        case Variable::p:
            return QStringLiteral("La proporción esperada");
        case Variable::deff:
            return QStringLiteral("El efecto de diseño");
        case Variable::icc:
            return QStringLiteral("La correlación intraclase");
        case Variable::cluster_size:
            return QStringLiteral("El tamaño medio del conglomerado");
        case Variable::response_rate:
            return QStringLiteral("La tasa de respuesta");
        case Variable::contacts:
            return QStringLiteral("Los contactos");
        default:
            break;
    }
    return Symbol(variable);
}

// What the variable's own rule asks, after "«TEXT»".
QString Rule(Variable variable, bool ratePercent) {
    // Every variable not listed, V, Z, E, prob and deff among them, gets the general "greater than
    // 0"; ratePercent chooses whether the rate's bounds read as percentages or fractions.
    switch (variable) {
        case Variable::p:
            return QStringLiteral("debe estar entre 0 y 1, sin incluirlos");
        case Variable::response_rate:
            return ratePercent ? QStringLiteral("debe ser mayor que 0 % y no pasar del 100 %")
                               : QStringLiteral("debe ser mayor que 0 y no pasar de 1");
        case Variable::n:
            return QStringLiteral("debe ser al menos 1, y menor que N en una población finita");
        case Variable::contacts:
            return QStringLiteral(
                "deben dar una muestra de al menos 1, y menor que N en una población finita");
        case Variable::N:
            return QStringLiteral("debe ser mayor que n");
        default:
            break;
    }
    return QStringLiteral("debe ser mayor que 0");
}

// Wraps the text, made displayable by Shown, in Spanish guillemets.
QString Quoted(const std::string& text) {
    return QStringLiteral("«") + Shown(text) + QStringLiteral("»");
}

// Names the separator the number was read with, so with ',' a typed "1.5" reads «1.5» no es un
// número (separador decimal «,»).
QString NotANumber(const std::string& text, char separator) {
    return Quoted(text) + QStringLiteral(" no es un número (separador decimal «%1»)")
                              .arg(QChar::fromLatin1(separator));
}

// The variable as the title's "según …" names it.
QString Against(Variable variable) {
    // Only confidence, design effect and response rate get a phrase; every other axis is named by
    // its vek-calc name.
    switch (variable) {
        case Variable::prob:
            return QStringLiteral("la confianza");
        case Variable::deff:
            return QStringLiteral("el efecto de diseño");
        case Variable::response_rate:
            return QStringLiteral("la tasa de respuesta");
        default:
            break;
    }
    return Name(variable);
}

// Only the first character is raised; an empty sentence comes back unchanged.
QString Capitalized(QString sentence) {
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    return sentence;
}

// Gives a clause without a final stop, which GridProblem completes; for Dependent a missing
// variable is named as V, and a fault outside the listed ones gives empty text.
QString AxisProblem(const planning::SweepProblem& problem, char separator) {
    switch (problem.fault) {
        case SweepFault::NotASweep:
            return Quoted(problem.text) + QStringLiteral(" no es DESDE:HASTA:PASO ni A/B/C");
        case SweepFault::NotANumber:
            return NotANumber(problem.text, separator);
        case SweepFault::NotARange:
            return QStringLiteral("un intervalo se escribe DESDE:HASTA:PASO");
        case SweepFault::StepNotPositive:
            return QStringLiteral("el paso debe ser mayor que 0");
        case SweepFault::ToBelowFrom:
            return QStringLiteral("HASTA no puede ser menor que DESDE");
        case SweepFault::TooManyPoints:
            return QStringLiteral("no caben más de un millón de celdas");
        case SweepFault::SweptTwice:
            return QStringLiteral("filas y columnas no pueden ser la misma variable");
        case SweepFault::ZWithProb:
            return QStringLiteral(
                "Z y prob son una pareja: filas y columnas no pueden ser una y "
                "otra");
        case SweepFault::PWithV:
            return QStringLiteral("p fija V: filas y columnas no pueden ser una y otra");
        case SweepFault::Dependent:
            return TitleOf(problem.variable.value_or(Variable::V)) +
                   QStringLiteral(" es la variable dependiente");
        case SweepFault::InfinitePopulation:
            return QStringLiteral("N no cuenta en una población infinita");
    }
    return {};
}

// The refused cell's column or design value as the subject of a sentence.
QString StrataSubject(const planning::StrataRefusal& refusal) {
    // A design value wins over a column; with neither, the subject is the name column.
    if (refusal.value) {
        switch (*refusal.value) {
            case DesignValue::TotalN:
                return QStringLiteral("El tamaño total");
            case DesignValue::TargetError:
                return QStringLiteral("El error objetivo");
            case DesignValue::Budget:
                return QStringLiteral("El presupuesto");
            case DesignValue::FixedCost:
                return QStringLiteral("El coste fijo");
        }
    }
    // The n column breaks out of the switch to the same subject as the fallback below.
    switch (refusal.column.value_or(StrataColumn::Name)) {
        case StrataColumn::Name:
            return QStringLiteral("El nombre");
        case StrataColumn::N:
            return QStringLiteral("N");
        case StrataColumn::V:
            return QStringLiteral("V");
        case StrataColumn::p:
            return Subject(Variable::p);
        case StrataColumn::deff:
            return Subject(Variable::deff);
        case StrataColumn::Cost:
            return QStringLiteral("El coste");
        case StrataColumn::response_rate:
            return Subject(Variable::response_rate);
        case StrataColumn::Minimum:
            return QStringLiteral("El mínimo");
        case StrataColumn::Maximum:
            return QStringLiteral("El máximo");
        case StrataColumn::n:
            break;
    }
    return QStringLiteral("La n fijada");
}

// What a refused cell's or design value's rule asks, after "«TEXT»".
QString StrataRule(const planning::StrataRefusal& refusal) {
    // The fixed cost may be zero; the other design values use the general "greater than 0" rule.
    // Strata response rates read as percentages, matching the column title "Tasa de respuesta
    // (%)"; N, the minimum, the maximum and the fixed n must be at least 1.
    if (refusal.value) {
        return refusal.value == DesignValue::FixedCost ? QStringLiteral("no puede ser negativo")
                                                       : Rule(Variable::E, false);
    }
    switch (refusal.column.value_or(StrataColumn::Name)) {
        case StrataColumn::p:
            return Rule(Variable::p, false);
        case StrataColumn::response_rate:
            return Rule(Variable::response_rate, true);
        case StrataColumn::V:
        case StrataColumn::deff:
        case StrataColumn::Cost:
            return Rule(Variable::V, false);
        default:
            break;
    }
    return QStringLiteral("debe ser al menos 1");
}

}  // namespace

// Contacts share n's title, and icc and cluster_size share the design effect's; a value outside
// the enum gives empty text.
QString TitleOf(Variable variable) {
    switch (variable) {
        case Variable::V:
            return QStringLiteral("Varianza poblacional (V)");
        case Variable::Z:
            return QStringLiteral("Distancia estandarizada (Z)");
        case Variable::prob:
            return QStringLiteral("Probabilidad de error (prob)");
        case Variable::E:
            return QStringLiteral("Error de precisión (E)");
        case Variable::n:
        case Variable::contacts:
            return QStringLiteral("Tamaño de la muestra (n)");
        case Variable::N:
            return QStringLiteral("Tamaño de la población (N)");
        case Variable::p:
            return QStringLiteral("Proporción esperada (p)");
        case Variable::deff:
        case Variable::icc:
        case Variable::cluster_size:
            return QStringLiteral("Efecto de diseño (d)");
        case Variable::response_rate:
            return QStringLiteral("Tasa de respuesta");
    }
    return {};
}

// prob is shown as its complement, kScale minus its scaled value, so prob 0.05 shows as 0.95 in
// percent form; the response rate and deff get their own prefixes, and every other variable reads
// "NAME = value".
QString ValueLabel(Variable variable, Quantity value, char separator) {
    switch (variable) {
        case Variable::prob:
            return Percent(Quantity::FromScaled(Quantity::kScale - value.scaled()), separator);
        case Variable::response_rate:
            return QStringLiteral("tasa ") + Percent(value, separator);
        case Variable::deff:
            return QStringLiteral("d = ") + Text(value, separator);
        default:
            break;
    }
    return Name(variable) + QStringLiteral(" = ") + Text(value, separator);
}

// A refusal without a variable is worded as V's. ratePercent only changes the response rate's
// range sentence.
QString Refused(const planning::Refusal& refusal, char separator, bool ratePercent) {
    const Variable variable = refusal.variable.value_or(Variable::V);
    switch (refusal.reason) {
        case Reason::NotANumber:
            return Subject(variable) + QLatin1Char(':') + QLatin1Char(' ') +
                   NotANumber(refusal.text, separator) + QLatin1Char('.');
        case Reason::OutOfRange:
            // icc and cluster_size are checked together, so either one's range refusal gives a
            // single sentence stating both bounds.
            if (variable == Variable::icc || variable == Variable::cluster_size) {
                return QStringLiteral(
                    "La correlación intraclase debe estar entre 0 y 1, y el tamaño medio del "
                    "conglomerado ser al menos 1.");
            }
            return Subject(variable) + QLatin1Char(' ') + Quoted(refusal.text) + QLatin1Char(' ') +
                   Rule(variable, ratePercent) + QLatin1Char('.');
        case Reason::Dependent:
            return Symbol(variable) + QStringLiteral(" es la variable dependiente: no se escribe.");
        case Reason::InfinitePopulation:
            return QStringLiteral("N no cuenta en una población infinita.");
        case Reason::Unpaired:
            return QStringLiteral(
                "La correlación intraclase y el tamaño medio del conglomerado van juntos.");
        case Reason::NotAPopulation:
            return QStringLiteral("La población ") + Quoted(refusal.text) +
                   QStringLiteral(" debe ser «finite» o «infinite».");
        case Reason::NotADependent:
            return QStringLiteral("La variable dependiente ") + Quoted(refusal.text) +
                   QStringLiteral(" debe ser V, Z, E, n o N.");
        case Reason::DependentNeedsFinite:
            return QStringLiteral(
                "N sólo puede ser la variable dependiente en una población "
                "finita.");
    }
    return {};
}

// The axis prefix tells which input to correct; a fault of both axes has no prefix, so the clause
// is capitalized to start the sentence.
QString GridProblem(const planning::SweepProblem& problem, planning::Axis axis, char separator) {
    const QString sentence = AxisProblem(problem, separator) + QLatin1Char('.');
    switch (axis) {
        case planning::Axis::Rows:
            return QStringLiteral("Filas: ") + sentence;
        case planning::Axis::Columns:
            return QStringLiteral("Columnas: ") + sentence;
        case planning::Axis::Both:
            break;
    }
    return Capitalized(sentence);
}

// Builds "dependent según rows y columns", then a clause for each setting the axes leave fixed:
// with rows prob, columns deff, dependent E and an infinite population the title ends "E según la
// confianza y el efecto de diseño; población infinita". The text depends only on the grid's base
// screen and sweeps.
QString ChartTitle(const planning::Grid& grid, bool contacts) {
    const ScreenSession& base = grid.base;
    const char separator = base.separator();
    const Variable rows = grid.sweeps[0].variable();
    const Variable columns = grid.sweeps[1].variable();
    const auto swept = [&](Variable variable) { return rows == variable || columns == variable; };
    QString title = contacts ? QStringLiteral("contactos") : Name(VariableOf(base.dependent()));
    title += QStringLiteral(" según ") + Against(rows) + QStringLiteral(" y ") + Against(columns);
    if (base.population() == Population::Infinite) {
        title += QStringLiteral("; población infinita");
    } else if (swept(Variable::N)) {
        title += QStringLiteral("; población finita");
    } else {
        title +=
            QStringLiteral("; población finita de ") + Text(base.state().PopulationSize, separator);
    }
    const Design& design = base.design();
    // A swept design effect is named in the axes already; a fixed one equal to kNoDesignEffect is
    // called simple random sampling.
    if (!swept(Variable::deff)) {
        title += design.designEffect == kNoDesignEffect
                     ? QStringLiteral("; muestreo aleatorio simple")
                     : QStringLiteral("; efecto de diseño ") + Text(design.designEffect, separator);
    }
    // The response rate appears only on the contacts chart, and only when it is not an axis.
    if (contacts && !swept(Variable::response_rate)) {
        title += QStringLiteral("; tasa de respuesta ") + Percent(design.responseRate, separator);
    }
    return title;
}

// Given falls through to "Fijada", the same name the strata messages use for that allocation.
QString MethodTitle(planning::AllocationMethod method) {
    switch (method) {
        case planning::AllocationMethod::Proportional:
            return QStringLiteral("Proporcional");
        case planning::AllocationMethod::Equal:
            return QStringLiteral("Uniforme");
        case planning::AllocationMethod::Neyman:
            return QStringLiteral("Neyman");
        case planning::AllocationMethod::Optimal:
            return QStringLiteral("Óptima con costes");
        case planning::AllocationMethod::Given:
            break;
    }
    return QStringLiteral("Fijada");
}

// The n column falls through to "n fijada".
QString ColumnTitle(StrataColumn column) {
    switch (column) {
        case StrataColumn::Name:
            return QStringLiteral("Estrato");
        case StrataColumn::N:
            return QStringLiteral("N");
        case StrataColumn::V:
            return QStringLiteral("V");
        case StrataColumn::p:
            return QStringLiteral("p");
        case StrataColumn::deff:
            return QStringLiteral("Efecto de diseño");
        case StrataColumn::Cost:
            return QStringLiteral("Coste");
        case StrataColumn::response_rate:
            return QStringLiteral("Tasa de respuesta (%)");
        case StrataColumn::Minimum:
            return QStringLiteral("Mínimo");
        case StrataColumn::Maximum:
            return QStringLiteral("Máximo");
        case StrataColumn::n:
            break;
    }
    return QStringLiteral("n fijada");
}

// FixedCost falls through to "Coste fijo".
QString ValueTitle(DesignValue value) {
    switch (value) {
        case DesignValue::TotalN:
            return QStringLiteral("Tamaño total n");
        case DesignValue::TargetError:
            return QStringLiteral("Error objetivo E");
        case DesignValue::Budget:
            return QStringLiteral("Presupuesto");
        case DesignValue::FixedCost:
            break;
    }
    return QStringLiteral("Coste fijo");
}

QString StrataRefused(const planning::StrataRefusal& refusal, char separator) {
    const QString typed = Quoted(refusal.text);
    const QString what = StrataSubject(refusal);
    const auto value = [&](const std::optional<Quantity>& q) {
        return Text(q.value_or(Quantity()), separator);
    };
    switch (refusal.problem) {
        case StrataProblem::SizesWithoutGiven:
            return QStringLiteral("La columna n va sólo con la afijación «Fijada».");
        case StrataProblem::GivenWithoutSizes:
            return QStringLiteral("La afijación «Fijada» necesita la columna n.");
        case StrataProblem::NoStrata:
            return QStringLiteral("No hay ningún estrato: escriba o pegue al menos uno.");
        case StrataProblem::TooManyStrata:
            return QStringLiteral("No caben más de %1 estratos.").arg(planning::kMaxStrata);
        case StrataProblem::EmptyName:
            return QStringLiteral("El estrato no tiene nombre.");
        case StrataProblem::RepeatedName:
            return QStringLiteral("El estrato ") + typed + QStringLiteral(" está dos veces.");
        case StrataProblem::ReservedName:
            return QStringLiteral(
                "Ningún estrato puede llamarse «total», el nombre de la fila de la muestra "
                "entera.");
        case StrataProblem::BothVarianceAndProportion:
            return QStringLiteral("Se dan V y p: dé sólo uno de los dos.");
        case StrataProblem::NeitherVarianceNorProportion:
            return QStringLiteral("Falta V o p.");
        case StrataProblem::Missing:
            return QStringLiteral("Falta ") + ColumnTitle(*refusal.column) + QLatin1Char('.');
        case StrataProblem::NotANumber:
            return what + QStringLiteral(": ") + NotANumber(refusal.text, separator) +
                   QLatin1Char('.');
        case StrataProblem::Refused:
            return what + QLatin1Char(' ') + typed + QLatin1Char(' ') + StrataRule(refusal) +
                   QLatin1Char('.');
        case StrataProblem::NotWhole:
            return what + QLatin1Char(' ') + typed + QStringLiteral(" no es un número entero.");
        case StrataProblem::MinimumAboveMaximum:
            return QStringLiteral("El mínimo %1 pasa del máximo, %2.")
                .arg(typed, value(refusal.most));
        case StrataProblem::MaximumAboveSize:
            return QStringLiteral("El máximo ") + typed + QStringLiteral(" pasa de N.");
        case StrataProblem::SizeOutsideBounds:
            return QStringLiteral("La n fijada ") + typed +
                   QStringLiteral(" no está entre el mínimo y el máximo.");
        // With a stratum the overflow came from one stratum's standard deviation, without one from
        // the sum of the population sizes.
        case StrataProblem::OutOfRange:
            if (refusal.stratum) {
                return QStringLiteral("La desviación típica pasa de lo que cabe en una cantidad.");
            }
            return QStringLiteral("La suma de N pasa de lo que cabe en una cantidad.");
        // These four problems share one sentence giving the single rule they each break.
        case StrataProblem::NoTotal:
        case StrataProblem::SeveralTotals:
        case StrataProblem::TotalWithGiven:
        case StrataProblem::FixedCostWithoutBudget:
            return QStringLiteral(
                "El total se fija con uno de tamaño total, error objetivo o presupuesto, y "
                "con ninguno en la afijación «Fijada».");
        case StrataProblem::TotalOutsideBounds:
            return QStringLiteral(
                       "El tamaño total %1 debe estar entre %2 y %3, las sumas de "
                       "los mínimos y de los máximos.")
                .arg(typed, value(refusal.least), value(refusal.most));
        case StrataProblem::BudgetBelowMinimum:
            return QStringLiteral("El presupuesto %1 no llega a %2, el coste de los mínimos.")
                .arg(typed, value(refusal.least));
        case StrataProblem::TargetUnreachable:
            return QStringLiteral("El error objetivo %1 no se alcanza: con los máximos, E es %2.")
                .arg(typed, value(refusal.least));
    }
    return {};
}

// Adds where to correct the refusal: a stratum's 0-based index shows 1-based, so stratum 0 is
// "fila 1", and with a column the cell is named too.
QString StrataToMend(const planning::StrataRefusal& refusal, char separator) {
    QString why = StrataRefused(refusal, separator);
    // A design value's sentence names it already.
    if (refusal.value || !refusal.stratum) return why;
    const QString row = QString::number(*refusal.stratum + 1);
    if (!refusal.column) return QStringLiteral("Corrija la fila %1: %2").arg(row, why);
    // The cell is named before: "«abc» no es un número", not "N: «abc»…".
    if (refusal.problem == StrataProblem::NotANumber)
        why = NotANumber(refusal.text, separator) + QLatin1Char('.');
    return QStringLiteral("Corrija la celda %1 de la fila %2: %3")
        .arg(ColumnTitle(*refusal.column), row, why);
}

// Unreadable input and a missing header return whole sentences; every other problem becomes a
// clause placed after the line number, for example "Línea 3: unas comillas sin cerrar."
QString InputRefused(const planning::InputRefusal& refusal) {
    using planning::InputProblem;
    QString why;
    switch (refusal.problem) {
        case InputProblem::Unreadable:
            return QStringLiteral("No se ha podido leer.");
        case InputProblem::NoHeader:
            return QStringLiteral("No hay ni una línea de cabecera.");
        case InputProblem::RecordTooLong:
            // The limit is shown in whole KiB, since the integer division drops any remainder.
            why =
                QStringLiteral("una línea de más de %1 KiB").arg(planning::kMaxRecordBytes / 1024);
            break;
        case InputProblem::TooManyFields:
            why = QStringLiteral("más de %1 campos").arg(planning::kMaxFields);
            break;
        case InputProblem::NulByte:
            why = QStringLiteral("un byte nulo en un campo");
            break;
        case InputProblem::QuoteInUnquoted:
            why = QStringLiteral("unas comillas dentro de un campo sin comillas");
            break;
        case InputProblem::UnterminatedQuote:
            why = QStringLiteral("unas comillas sin cerrar");
            break;
        case InputProblem::NoColumns:
            why = QStringLiteral("una cabecera sin columnas");
            break;
        case InputProblem::ColumnTwice:
            why = QStringLiteral("la columna ") + Quoted(refusal.text) +
                  QStringLiteral(" está dos veces");
            break;
        case InputProblem::UnknownColumn:
            why = QStringLiteral("una columna desconocida, ") + Quoted(refusal.text);
            break;
        case InputProblem::MoreFieldsThanColumns:
            why = QStringLiteral("más campos que columnas tiene la cabecera");
            break;
        case InputProblem::NoNameColumn:
            why = QStringLiteral("falta la columna «stratum»");
            break;
        case InputProblem::NoSizeColumn:
            why = QStringLiteral("falta la columna «N»");
            break;
        case InputProblem::NoVarianceColumn:
            why = QStringLiteral("falta una columna «V» o «p»");
            break;
        case InputProblem::ClusterColumnAlone:
        // Both cases mean the header carries cluster or design-effect columns, which a strata file
        // has no place for.
        case InputProblem::DeffWithIcc:
            why = QStringLiteral("columnas que no son de estratos");
            break;
    }
    return QStringLiteral("Línea %1: %2.").arg(refusal.line).arg(why);
}

// Pairs Z with the confidence it gives, both formatted with the screen's separator.
QString DistanceAndConfidence(const ScreenSession& screen) {
    const ModelState& state = screen.state();
    return QStringLiteral("Z = %1 (confianza del %2)")
        .arg(Text(state.StandardDistance, screen.separator()),
             Shown(planning::ConfidencePercent(state, screen.separator())));
}

// Scales by 100 twice: a rate of 0.005 gives percent 0.5 and meant 50, so the question reads "¿0,5
// %? Escriba 50 para el 50 %" with a comma separator.
QString LowRateQuestion(Quantity responseRate, char separator) {
    // The percentage typed, and the one it most likely meant as a fraction.
    constexpr std::int64_t kHundred = 100;
    const Quantity percent = Quantity::FromScaled(responseRate.scaled() * kHundred);
    const Quantity meant = Quantity::FromScaled(percent.scaled() * kHundred);
    return QStringLiteral("¿%1 %? Escriba %2 para el %2 %")
        .arg(Text(percent, separator), Text(meant, separator));
}

// Expects at least one unknown name, since the last is taken off the list; an empty header field
// is listed as "sin nombre", and two or more are joined with commas and a final "y".
QString UnknownColumnsRefused(const planning::UnknownColumns& unknown) {
    QStringList names;
    for (const std::string& name : unknown.names)
        names << (name.empty() ? QStringLiteral("sin nombre") : Quoted(name));
    const QString last = names.takeLast();
    const QString listed =
        names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" y ") + last;
    QString text = unknown.names.size() == 1 ? QStringLiteral("no conozco la columna ")
                                             : QStringLiteral("no conozco las columnas ");
    text += listed + QStringLiteral(
                         ". Cada columna de la cabecera necesita uno de estos nombres, sin "
                         "importar mayúsculas ni acentos:");
    // Known names are grouped by column: a new line starts whenever the column changes, and names
    // that map to no column go under the results that are not pasted.
    std::optional<planning::StrataColumn> group;
    QString line;
    for (const planning::ColumnName& known : planning::KnownColumnNames()) {
        // line starts empty, so the first name always opens a line; a finished line is appended to
        // text only when the next one starts, and the last one after the loop.
        if (line.isEmpty() || known.column != group) {
            text += line;
            line = QLatin1Char('\n') +
                   (known.column ? QString() : QStringLiteral("Resultados, que no se pegan: "));
            group = known.column;
        } else {
            line += QStringLiteral(", ");
        }
        line += Shown(known.name);
    }
    return text + line + QLatin1Char('.');
}

QStringList StrataCsvTitles() {
    // Fails to compile if the CSV column count changes, so the fourteen titles stay aligned one to
    // one with kStrataCsvColumns.
    static_assert(planning::kStrataCsvColumns.size() == 14);
    return {QStringLiteral("Estrato"),
            QStringLiteral("N"),
            QStringLiteral("V"),
            ColumnTitle(StrataColumn::deff),
            QStringLiteral("S"),
            ColumnTitle(StrataColumn::Cost),
            QStringLiteral("Tasa de respuesta (fracción)"),
            ColumnTitle(StrataColumn::Minimum),
            ColumnTitle(StrataColumn::Maximum),
            QStringLiteral("n asignada"),
            QStringLiteral("Fracción de la muestra"),
            QStringLiteral("E del estrato"),
            QStringLiteral("Contactos"),
            QStringLiteral("Coste asignado")};
}

}  // namespace vek::explore
