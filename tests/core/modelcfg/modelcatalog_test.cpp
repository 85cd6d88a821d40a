/*
 * Checks that ModelCatalog lists models, their systems and their destinations from the folders
 * below a Model root, leaving out shared folders, hidden folders and plain files. The fixture
 * builds one tree for both tests, with shared names in mixed case and a folder outside the root.
 * Names that hold separators or parent references, and empty names, yield no systems and no
 * destinations.
 */
#include "core/modelcfg/modelcatalog.h"

#include "support/temphome.h"

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

class ModelCatalogTest : public ::testing::Test {
protected:
    ModelCatalogTest()
    {
        // process, AUTOADJ, Keychk and SelfTest are shared folder names. The Process folder inside
        // a system shows that the match ignores case there too.
        for (const char *folder : {"Model/KQZ/NTSC/US", "Model/KQZ/NTSC/J", "Model/KQZ/PAL",
                                   "Model/lmn/PAL/EU", "Model/process", "Model/AUTOADJ",
                                   "Model/Keychk", "Model/SelfTest/EMG", "Model/.hidden",
                                   "Model/KQZ/NTSC/Process", "Outside/NTSC/J"})
            home.mkdir(QLatin1String(folder));
        home.write(QStringLiteral("Model/notes.txt"), "not a model");
    }

    test::TempHome home;
};

TEST_F(ModelCatalogTest, ListsModelsSystemsAndDestinationsWithoutTheSharedFolders)
{
    const ModelCatalog catalog(home.file(QStringLiteral("Model/")));
    // lmn keeps its lower-case spelling; notes.txt, .hidden and the shared folders are not models.
    EXPECT_EQ(catalog.models(), (QStringList{"KQZ", "lmn"}));
    EXPECT_EQ(catalog.systems(QStringLiteral("KQZ")), (QStringList{"NTSC", "PAL"}));
    EXPECT_EQ(catalog.destinations(QStringLiteral("KQZ"), QStringLiteral("NTSC")),
              (QStringList{"J", "US"}));
    // A system folder that holds no destination folders lists none.
    EXPECT_TRUE(catalog.destinations(QStringLiteral("KQZ"), QStringLiteral("PAL")).isEmpty());
    EXPECT_TRUE(catalog.systems(QStringLiteral("Missing")).isEmpty());
    EXPECT_TRUE(ModelCatalog::isSharedFolder(QStringLiteral("selftest")));
}

TEST_F(ModelCatalogTest, TypedPathsAndSharedFoldersHoldNothing)
{
    const ModelCatalog catalog(home.file(QStringLiteral("Model/")));
    struct Case {
        const char *model;
        const char *system;
    };
    for (const Case &c : {Case{"../Outside", "NTSC"}, Case{"KQZ/NTSC", ""}, Case{"..", "Model"},
                          Case{"SelfTest", "EMG"}, Case{"Process", ""}, Case{"KQZ", "../PAL"},
                          Case{"KQZ", "NTSC/J"}, Case{"", ""}}) {
        // KQZ is a real model with systems, so for it only the destination lookups are checked.
        if (QLatin1String(c.model) != QLatin1String("KQZ")) {
            EXPECT_TRUE(catalog.systems(QLatin1String(c.model)).isEmpty()) << c.model;
        }
        EXPECT_TRUE(
            catalog.destinations(QLatin1String(c.model), QLatin1String(c.system)).isEmpty())
            << c.model << " " << c.system;
    }
}

} // namespace
