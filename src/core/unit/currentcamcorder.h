#pragma once

namespace tavrel {

class InterfaceUnit;
class ModelSession;
struct CurrentSelection;

/// The camcorder the technician works on, as the modules below the program-wide context
/// reach it: the interface unit, the selection that names its port, model and language, the
/// session of the model's setting file, and whether failed byte reads are tried again.
/// The context gives one (AppContext::camcorder()); what it refers to outlives it.
class CurrentCamcorder {
public:
    CurrentCamcorder(InterfaceUnit &unit, const CurrentSelection &selection,
                     ModelSession &session, const bool &readRetry)
        : m_unit(&unit), m_selection(&selection), m_session(&session), m_readRetry(&readRetry)
    {
    }

    InterfaceUnit &unit() const { return *m_unit; }
    const CurrentSelection &selection() const { return *m_selection; }
    /// The session of the selection's setting file: loaded again when the selection names
    /// another file than the one it holds.
    ModelSession &model() const;
    /// While true a failed byte read is tried again (ReadRetry).
    bool readRetry() const { return *m_readRetry; }

private:
    InterfaceUnit *m_unit;
    const CurrentSelection *m_selection;
    ModelSession *m_session;
    const bool *m_readRetry;
};

} // namespace tavrel
