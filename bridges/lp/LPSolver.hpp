#pragma once
// Two-phase simplex (phase 1 with artificial variables, then the objective) over non-negative
// variables, in revised form: the constraint matrix is kept by its non-zero columns and rows,
// and the basis through its inverse in product form, so memory follows the non-zeros. The
// entering column has the largest gain scaled by its devex weight (in both phases: far fewer
// pivots than the gain alone), ties to the lowest column; the leaving row has the smallest
// ratio, ties to the lowest row. When a run of degenerate pivots comes back to a basis it has
// been at, Bland's smallest-index rule takes over until the objective moves, so the simplex
// cannot cycle. Artificial variables still basic (at zero) when phase 1 ends stay so until an
// entering column touches their row.
//
// The simplex runs on the programme scaled by powers of two (Scaling), and every answer is
// checked against the programme as given (AnswerCheck) before it is reported: an optimum by
// its row prices, "unbounded" by its ray, "infeasible" by phase 1's combination of rows. An
// answer that fails its check is solved again with gains judged against their own sizes, then
// unscaled, then with the other pricing; when every try fails, the basis the last one ended on
// is settled in exact rational arithmetic (ExactSimplex), which pivots on from it to the answer.
// So is every answer of a small programme whose matrix spreads too far for double
// arithmetic's tolerances to decide (one that needed scaling), while that takes few pivots.

#include "bridges/lp/AnswerCheck.hpp"
#include "bridges/lp/BasisInverse.hpp"
#include "bridges/lp/CIVector.hpp"
#include "bridges/lp/LPConstraint.hpp"
#include "bridges/lp/LPObjective.hpp"
#include "bridges/lp/Scaling.hpp"

#include <atomic>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace LPLib {

class LPSolver {
public:
    enum class Status {
        NotSolved,      // Solve has not run since the last Setup
        Optimal,        // solution and objective value are filled
        Infeasible,     // "No Solution Found"
        Unbounded,      // "Solution Unbounded"
        Stopped,        // Stop was requested
        IterationLimit, // the pivot limit was reached
        Numerical,      // no usable pivot where one must exist (rounding trouble)
        Unverified,     // a try's answer failed its check against the programme (never the last status)
    };

    static constexpr const char* kNoSolutionText = "No Solution Found";
    static constexpr const char* kUnboundedText = "Solution Unbounded";
    static constexpr const char* kIterationLimitText = "Simplex iteration limit reached";
    static constexpr const char* kNumericalText = "Simplex stopped: numerical difficulty";
    static constexpr const char* kUnverifiedText = "Internal error: answer dropped: the simplex's ";

    LPSolver() = default;
    LPSolver(const LPSolver&) = delete;
    LPSolver& operator=(const LPSolver&) = delete;
    virtual ~LPSolver() = default;

    // Builds the programme for n variables from the constraints (rows whose sense is not one of
    // '<', '>', '=' are dropped) and the objective; the arguments are not kept. A row spanning
    // fewer than n variables is padded with zeros. Throws Platform::InternalError when n < 0, a
    // pointer is null, a row or the objective spans more than n variables or a number is not
    // finite.
    void Setup(const std::vector<const LPConstraint*>& constraints, int n, const LPObjective& objective);

    // Runs the simplex once after Setup: true with the solution and objective value filled;
    // false with status()/message() telling why. Shows nothing: the caller reports the
    // message. Throws Platform::InternalError when there was no Setup since the last Solve.
    [[nodiscard]] bool Solve();

    // Asks a running (or the next) Solve to end soon, within one pivot's pricing. Safe from any
    // thread; the request stays until the solver is destroyed.
    void Stop() { m_stopRequested.store(true, std::memory_order_relaxed); }

    // One value per variable after a successful Solve; empty otherwise.
    const std::vector<double>& GetSolution() const { return m_solution; }
    // Objective value of the solution (0 unless Solve succeeded).
    double GetObjectiveValue() const { return m_objectiveValue; }
    Status status() const { return m_status; }
    // Text to show for the last failure ("No Solution Found", "Solution Unbounded", ...);
    // empty after success and after Stop.
    const std::string& message() const { return m_message; }
    // Pivots done by the last Solve.
    long pivotCount() const { return m_pivots; }
    // Counts of the last Solve, for benchmarks and tuning.
    struct Statistics {
        long pivots = 0;           // both phases
        long phaseOnePivots = 0;   // of which in phase 1
        long degeneratePivots = 0; // pivots on a zero basic value
        long cycleBreaks = 0;      // degenerate runs that came back to a basis (Bland took over)
        long refactorizations = 0; // the first factorization included
        long reprices = 0;         // gains recomputed from fresh duals
        long tries = 0;            // runs of the simplex (more than 1 after a failed check)
        long exactPivots = 0;      // pivots in rational arithmetic, after every try failed
    };
    const Statistics& statistics() const { return m_statistics; }
    // Pivot limit for later Solves; 0 (the default) derives it from the programme's size.
    void setIterationLimit(long limit) { m_iterationLimit = limit; }

    // How the entering column is chosen: the gain over the square root of its devex weight
    // (the default), or the gain alone, the largest entry of a dense tableau's objective row
    // (for comparisons: it takes several times the pivots on larger programmes).
    enum class Pricing { Devex, LargestGain };
    void setPricing(Pricing pricing) { m_pricing = pricing; }

private:
    enum class Rule { Largest, SmallestIndex };
    enum class Phase { One, Two };
    static constexpr int kNone = -1;
    static constexpr int kStopped = -2;
    // m_nonBasic's entry for the place of an artificial variable that left the basis.
    static constexpr int kClosed = -1;

    struct Row {
        std::vector<LPConstraint::Term> terms;
        double rhs;
    };
    void classifyRow(const LPConstraint& constraint, std::vector<Row>& atMost, std::vector<Row>& atLeast,
                     std::vector<Row>& equal) const;

    int rowCount() const { return m_m1 + m_m2 + m_m3; }
    bool isArtificial(int variable) const { return variable >= m_n + m_m1 + m_m2; }
    bool stopRequested() const { return m_stopRequested.load(std::memory_order_relaxed); }
    // Adds the column of a variable, times factor, into the dense vector v (one entry per row).
    void scatterColumn(int variable, std::vector<double>& v) const;
    // y . column of the variable.
    double dotColumn(int variable, const std::vector<double>& y) const;
    double costOf(int variable, Phase phase) const;

    // Puts the duals of the phase's costs in m_duals.
    void computeDuals(Phase phase);
    // How much the phase's objective improves per unit of the variable (the compact tableau's
    // entry in the phase's row); needs computeDuals.
    double gain(int variable, Phase phase) const {
        return dotColumn(variable, m_duals) - costOf(variable, phase);
    }
    // Basic values below this are set to 0: kZeroSnap, or 0 after a failed check (a row of
    // 1e10 scaled to 1 has a right-hand side of 1e-3 scaled to 1e-13, which is no rounding).
    double zeroSnap() const;
    // The least gain that counts as improving for the variable, under relative gains; needs
    // computeDuals.
    double gainThreshold(int variable) const;
    // Recomputes the gain of every non-basic variable from fresh duals; false when the stop
    // request came meanwhile.
    bool price();
    // Brings the gains and devex weights up to date for the pivot on (p, q) with m_alpha, from
    // row p of the tableau, and finds the largest rule's next choice on the way.
    void updateGains(int p, int q);
    // Removes the closed places from m_nonBasic, keeping the order of the others.
    void closeUp();
    // Starts a phase: gains tracked, a devex reference framework on the current non-basic
    // variables, a new stretch.
    void startPhase();
    // Entering position in m_nonBasic, kNone or kStopped. Before it answers kNone, the gains
    // are recomputed, so that rounding in their updates cannot end a phase early.
    int chooseColumn(Rule rule);
    // Leaving row for m_alpha (the entering column through the basis inverse), or kNone.
    int chooseRow(Rule rule) const;
    // The same with the entry of row i at or below tolerance[i] counting as zero (the pivot
    // tolerance when tolerance is null).
    int chooseRow(Rule rule, const double* tolerance) const;
    // The largest magnitude in the variable's column (1 for a logical variable).
    double columnLargest(int variable) const;
    // Pivots on (p, q) with m_alpha, exchanges the index entries (an artificial that leaves is
    // dropped) and sets the rule for the next choice: true when it ran, false when the stop
    // request, the pivot limit or a failed refactorization ended the solve (status set).
    bool step(int p, int q, Rule& rule);
    // Puts the entering column of position q through the basis inverse, into m_alpha.
    void loadColumn(int q);
    // Factorizes the current basis and recomputes the basic values; false (status set) when
    // that fails.
    bool refactor();
    bool fail(Status status, const char* text);
    // Factors of the scaled programme from the given one (or every factor 1), and the slack
    // basis with the artificial variables basic.
    void applyScaling(bool scaled);
    void resetBasis();
    // Puts structural columns basic in place of artificial variables where that keeps the
    // basis feasible.
    void crashBasis();
    // One run of both phases, with the answer checked; the status tells how it ended.
    bool attempt();
    // The answer in rational arithmetic, from the current basis: true with the status set;
    // false when it would take more than pivotLimit pivots (0: no limit), the status as it was.
    bool solveExactly(long pivotLimit);
    // The check of the answer the run has come to (status Optimal, Infeasible or Unbounded):
    // empty when it holds, else why not. Infeasible needs the phase-1 prices in m_duals,
    // Optimal the phase-2 prices, Unbounded the ray in m_alpha.
    std::string checkAnswer(Status status);
    std::string checkAnswerOnce(Status status);
    // The current basic point, unscaled, one value per structural variable.
    std::vector<double> basicPoint() const;
    // Begins a stretch of pivots at one objective value: the bases seen in it are forgotten.
    void startStretch();
    // Whether an artificial variable still basic after phase 1 leaves its row unmet by more
    // than rounding beside the row's size.
    bool rowLeftUnmet() const;
    [[nodiscard]] bool runPhaseOne();
    [[nodiscard]] bool runPhaseTwo();

    // The programme: rows are the at-most rows, then the at-least rows, then the equality rows,
    // each with a non-negative right-hand side. Variables: 0..n-1 structural, then one slack per
    // at-most row, one surplus per at-least row, and one artificial per at-least and per
    // equality row, in row order.
    int m_n = 0;
    int m_m1 = 0; // at-most rows
    int m_m2 = 0; // at-least rows
    int m_m3 = 0; // equality rows
    // Structural columns: the non-zeros of column j are m_rowIndex/m_value[m_columnStart[j] ..
    // m_columnStart[j+1]).
    std::vector<std::size_t> m_columnStart;
    std::vector<int> m_rowIndex;
    std::vector<double> m_value;
    // The same non-zeros row by row: row i has m_columnIndex/m_rowValue[m_rowStart[i] ..
    // m_rowStart[i+1]).
    std::vector<std::size_t> m_rowStart;
    std::vector<int> m_columnIndex;
    std::vector<double> m_rowValue;
    std::vector<double> m_rhs;
    std::vector<double> m_objective;     // as given, one per structural variable
    // The programme as given (each row with its classification's sign): the values in the
    // order of m_value and m_rowValue, the right-hand sides, and the costs of the minimised
    // objective. m_value, m_rowValue, m_rhs and m_cost hold them scaled.
    std::vector<double> m_givenValue;
    std::vector<double> m_givenRowValue;
    std::vector<double> m_givenRhs;
    std::vector<double> m_givenCost;
    std::vector<double> m_cost;
    Scaling m_scaling;
    Scaling m_activeScaling;
    std::vector<double> m_columnLargest; // per structural variable, its largest |entry|
    bool m_minimise = true;

    // Basis: per row, its basic variable and that variable's value. m_nonBasic holds the
    // variables that may still enter, in the column order of the compact tableau: the entering
    // variable's place goes to the leaving one; an artificial that leaves closes its place
    // (kClosed, never chosen), and the closed places go at the end of phase 1.
    CIVector m_basic;
    CIVector m_nonBasic;
    std::vector<double> m_x;
    BasisInverse m_inverse;
    // Per variable: its place in m_nonBasic, or -1 while it is basic or dropped.
    std::vector<int> m_positionOf;
    // Per place in m_nonBasic: the gain of its variable in the current phase, kept up to date
    // pivot by pivot and recomputed at every refactorization.
    std::vector<double> m_gain;
    // Per place in m_nonBasic, the devex weight of its variable (an estimate of its edge's
    // squared length, measured in the reference framework of the variables marked in
    // m_inReference, set up afresh at the start of each phase).
    std::vector<double> m_weight;
    std::vector<char> m_inReference;
    Phase m_phase = Phase::One;
    bool m_trackGains = false;
    // The largest rule's choice found by the last updateGains, while no reprice came since.
    int m_candidate = kNone;
    bool m_candidateKnown = false;
    // Hash of the set of basic variables, and the hashes of the bases since the objective last
    // moved: a repeat means the pivots are cycling.
    std::uint64_t m_basisHash = 0;
    std::unordered_set<std::uint64_t> m_stretchBases;
    bool m_gainsFresh = false;
    std::vector<double> m_duals;
    std::vector<double> m_alpha;
    int m_enteringPlace = kNone; // the place whose column m_alpha holds
    // Scratch of updateGains: row p of the basis inverse, and row p of the tableau per place
    // in m_nonBasic (all zero between pivots).
    std::vector<double> m_rho;
    std::vector<double> m_pivotRow;

    std::vector<double> m_solution;
    double m_objectiveValue = 0.0;

    bool m_ready = false;
    Status m_status = Status::NotSolved;
    std::string m_message;
    long m_pivots = 0;
    Statistics m_statistics;
    long m_iterationLimit = 0;
    Pricing m_pricing = Pricing::Devex;
    Pricing m_activePricing = Pricing::Devex;
    // Whether a gain must pass its own threshold (m_threshold, per place in m_nonBasic, set by
    // price) rather than kPivotTolerance; set by each try of Solve.
    bool m_relativeGains = false;
    std::vector<double> m_threshold;
    long m_activeLimit = 0;
    std::atomic<bool> m_stopRequested{false};
};

} // namespace LPLib
