// The gauge link as the program runs it: the settings it takes from the
// application object, and the open-failure text its reporter shows.
#include "GaugeLinkFixture.h"
#include "app/core/OpenFailureMessage.h"

// An empty subclass that gives these tests their own suite name.
class AppGaugeLinkTest : public GaugeLinkTest {};

TEST_F(AppGaugeLinkTest, SettingsAreTheApplicationsAndDefaultAsItsDefaults) {
    // A default-built LinkSettings is the reference for what a fresh application object yields.
    const gaugelink::LinkSettings defaults;
    const gaugelink::LinkSettings fresh = quorixs::AppLinkSettings(app);
    EXPECT_EQ(fresh.readTimeoutMs, defaults.readTimeoutMs);
    EXPECT_EQ(fresh.waitAfterSendingFileReadCommandMs, defaults.waitAfterSendingFileReadCommandMs);
    EXPECT_EQ(fresh.waitAfterSendingFileWriteCommandMs, defaults.waitAfterSendingFileWriteCommandMs);
    EXPECT_EQ(fresh.waitBetweenReadCommandRetryMs, defaults.waitBetweenReadCommandRetryMs);
    EXPECT_EQ(fresh.waitAfterReceiveOkUs, defaults.waitAfterReceiveOkUs);

    app.m_nReadTimeout = 250;
    app.m_nWaitAfterSendingFileReadCommand = 11;
    app.m_nWaitAfterSendingFileWriteCommand = 12;
    app.m_nWaitBetweenReadCommandRetry = 13;
    // A negative wait is passed through as it is, with no clamping.
    app.m_nWaitAfterReceiveOK = -5;
    const gaugelink::LinkSettings s = quorixs::AppLinkSettings(app);
    EXPECT_EQ(s.readTimeoutMs, 250);
    EXPECT_EQ(s.waitAfterSendingFileReadCommandMs, 11);
    EXPECT_EQ(s.waitAfterSendingFileWriteCommandMs, 12);
    EXPECT_EQ(s.waitBetweenReadCommandRetryMs, 13);
    EXPECT_EQ(s.waitAfterReceiveOkUs, -5);
}

TEST_F(AppGaugeLinkTest, OpenFailureMessageNamesTheGauge) {
    app.m_strGageName = "ZX-5";
    EXPECT_EQ(app::UsbOpenFailureMessage(),
              "Error in initializing USB device.\n\nMake sure that ZX-5 is ON and "
              "is connnected to USB port of your "
              "PC. Unplug and replug USB cable if failure continues.");
    // A language text replaces the built-in one; with no tip text, only the blank line follows it.
    app.m_mapMessages.SetAt("IDS_ERR_USBOPEN", "Cannot open the gauge.");
    EXPECT_EQ(app::UsbOpenFailureMessage(), "Cannot open the gauge.\n\n");
    // In the tip, %s becomes the gauge name while %% and %d stay as written, so the tip is not
    // printf-formatted.
    app.m_mapMessages.SetAt("IDS_ERR_USBOPEN_TIP", "Switch %s on (100%% charged, %d).");
    EXPECT_EQ(app::UsbOpenFailureMessage(), "Cannot open the gauge.\n\nSwitch ZX-5 on (100%% charged, %d).");
    // The language's own text names the gauge by "%1" too, wherever it stands.
    app.m_mapMessages.SetAt("IDS_ERR_USBOPEN", "%1 (%s) does not open; is %1 on?");
    app.m_mapMessages.SetAt("IDS_ERR_USBOPEN_TIP", "");
    // In the main text %s stays as written, even though every %1 is replaced.
    EXPECT_EQ(app::UsbOpenFailureMessage(), "ZX-5 (%s) does not open; is ZX-5 on?\n\n");
    // An empty text of the language is no text: the built-in one shows.
    app.m_mapMessages.SetAt("IDS_ERR_USBOPEN", "");
    app.m_mapMessages.SetAt("IDS_ERR_USBOPEN_TIP", "Tip %s");
    // 33 is the length of the built-in first sentence, and the check below shows the built-in tip
    // comes with it rather than the language's tip.
    EXPECT_EQ(app::UsbOpenFailureMessage().Left(33), "Error in initializing USB device.");
    EXPECT_NE(app::UsbOpenFailureMessage().Find("that ZX-5 is ON"), -1);
}
