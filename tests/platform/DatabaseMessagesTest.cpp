#include "CDatabaseMultiInstance.h"

#include <gtest/gtest.h>

using OrvelFramework::CDatabaseMultiInstance;

// A password given inside the server URL was quoted back in a message (and so in logs and on
// terminals) when the server turned out to be no measurement database.
TEST(DatabaseMessages, PasswordInTheServerUrlNeverReachesAMessage)
{
    const QString sServer = "Cannot connect to the database server 127.0.0.1:1/";
    const QString sMalformed =
        "The database name is not of the form postgresql://host[:port]/dbname";
    // The URL and how the message starts.
    const std::pair<QString, QString> rows[] = {
        {"postgresql://mda:S3cretPw@127.0.0.1:1/mda", sServer + "mda: "},
        {"postgres://mda:S3cretPw@127.0.0.1:1/other", sServer + "other: "},
        {"postgresql://mda:S3cretPw@/mda", sMalformed},
        {"postgresql://mda:S3cretPw@127.0.0.1:1", sMalformed},
        {"postgresql://mda:S3cretPw@127.0.0.1:1/a/b", sMalformed},
        {"postgresql://mda:S3cretPw@127.0.0.1:port/mda", sMalformed},
        {"postgresql://mda:S3cretPw%1/x@127.0.0.1:1/mda", sMalformed},
    };
    for (const auto& [sUrl, sExpectedStart] : rows)
    {
        SCOPED_TRACE(sUrl.toStdString());
        for (bool bReading : {false, true})
        {
            CDatabaseMultiInstance db(sUrl, QStringLiteral("mda"), QString());
            EXPECT_FALSE(bReading ? db.OpenForReading() : db.Open());
            EXPECT_TRUE(db.LastError().startsWith(sExpectedStart)) << db.LastError().toStdString();
            EXPECT_FALSE(db.LastError().contains(QStringLiteral("S3cr")));
        }
    }
}
