#pragma once
// Fixture of the tests that drive a started application without a window: the temporary layout,
// then BrindleApp constructed and set up; shut down and released afterwards.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "AppLayout.h"
#include "app/BrindleApp.h"

class RunningAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = AppLayout::missingRepositoryFont();
        if (!missing.empty())
            GTEST_SKIP() << missing << " is missing: run scripts/fetch-fonts";
        layout = std::make_unique<AppLayout>();
        app = std::make_unique<BrindleApp>();
        app->setup();
    }
    void TearDown() override
    {
        if (app && app->state == APP_RUNNING)
            app->shutdown();
        app.reset();
        layout.reset();
    }

    std::unique_ptr<AppLayout> layout;
    std::unique_ptr<BrindleApp> app;
};
