#pragma once
// What a constraint kind is to the search: how a labelling and a domain change reach it and when
// it is checked. A kind answers once, with one value from Constraint::Traits(), read when the
// constraint is attached; the search reads the copy kept then and never asks again.
// A model to copy for the fixed answers of a kind: one plain value with its defaults beside
// each field, filled by designated initialisers in the kind's one override.

namespace GFCLib {

struct ConstraintTraits {
    // Labelling one of its variables runs Propagate (once the labelling's forward checks are
    // done) in place of ForwardCheck.
    bool propagatesOnLabelling = false;
    // The search propagates it before the first labelling too; false for the logical
    // constraints, which act from the first labelling of one of their variables or change of
    // their domains on.
    bool propagatesBeforeSearch = true;
    // Its run costs far more than most (a global reasoning over many variables): the
    // propagation queue runs it once no other constraint waits.
    bool runsLast = false;
    // False when the forward check of the last unbound argument removes every value that breaks
    // the constraint, so that checking it once all are bound can only pass.
    bool checksWhenBound = true;
    // It forward-checks after every labelling while any argument is unbound, not only when one
    // is left.
    bool forwardChecksUntilBound = false;
    // It overrides IsWokenBy: every change of its variables is put to it before it is queued.
    bool filtersWakes = false;
    // It overrides HearLabelling: it is told of each labelling and release of its variables.
    bool hearsLabelling = false;
};

} // namespace GFCLib
