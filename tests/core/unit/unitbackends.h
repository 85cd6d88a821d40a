/*
 * Gives a typed test suite two ways to drive one SimulatedCamcorder through the InterfaceUnit
 * interface. SimulatedBackend hands out the camcorder itself. LibraryBackend loads the test driver
 * library and attaches the camcorder to it through an exported hook, then hands out a LibraryUnit
 * over that library. UnitBackends lists both types, and BackendNames labels each run "Simulated"
 * or "Library".
 */
#pragma once

#include "core/unit/libraryunit.h"
#include "core/unit/simulatedcamcorder.h"

#include <QLibrary>

#include <gtest/gtest.h>

namespace tavrel::test {

/// The simulated camcorder driven directly.
class SimulatedBackend {
public:
    explicit SimulatedBackend(SimulatedCamcorder &sim) : m_sim(sim) {}
    InterfaceUnit &unit() { return m_sim; }

private:
    SimulatedCamcorder &m_sim;
};

/// The same camcorder driven through the test library and the library back-end: every call
/// crosses the C interface a real driver library offers.
class LibraryBackend {
public:
    // The library path is opened twice: by LibraryUnit for the driver routines and by a QLibrary
    // to reach the attach hook. Failures use EXPECT because a constructor cannot return from the
    // test. Without the hook the library has no camcorder to forward to.
    explicit LibraryBackend(SimulatedCamcorder &sim)
        : m_unit(QStringLiteral(TAVREL_TEST_UNITLIB)),
          m_control(QStringLiteral(TAVREL_TEST_UNITLIB))
    {
        const Result<void> loaded = m_unit.load();
        EXPECT_TRUE(loaded) << loaded.error().text.toStdString();
        m_attach = reinterpret_cast<Attach>(m_control.resolve("TavrelTest_Attach"));
        EXPECT_NE(m_attach, nullptr) << m_control.errorString().toStdString();
        if (m_attach)
            m_attach(&sim);
    }
    // Detaching means the library keeps no pointer to a camcorder that the fixture destroys after
    // this back-end.
    ~LibraryBackend()
    {
        if (m_attach)
            m_attach(nullptr);
    }
    // A copy would hold the same hook and detach the camcorder in its destructor while the
    // original still uses it.
    LibraryBackend(const LibraryBackend &) = delete;
    LibraryBackend &operator=(const LibraryBackend &) = delete;

    InterfaceUnit &unit() { return m_unit; }

private:
    using Attach = void (*)(void *);
    LibraryUnit m_unit;
    QLibrary m_control;
    Attach m_attach = nullptr;
};

struct BackendNames {
    // The index is ignored; any type other than SimulatedBackend is labelled "Library".
    template<typename T>
    static std::string GetName(int)
    {
        if constexpr (std::is_same_v<T, SimulatedBackend>)
            return "Simulated";
        else
            return "Library";
    }
};

using UnitBackends = ::testing::Types<SimulatedBackend, LibraryBackend>;

} // namespace tavrel::test
