#include "PostgresServer.h"
#include "RandomCommands.h"
#include "TestPlatform.h"

#include "room/Room.h"
#include "store/ConnectionCheck.h"
#include "store/DatabaseAddress.h"
#include "store/WaitingListStore.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QThread>
#include <QTest>

#include <memory>

using namespace tavlo;
using namespace tavlo::test;

namespace {

// One desk: its own connection to the room's database and its own room in memory.
struct Desk {
    WaitingListStore store;
    Room room;
    Desk(const QString &address, const Clock &clock, const QString &name)
        : store(address)
        , room(store, clock, {.id = name})
    {
        QObject::connect(&room, &Room::storeFailed, [](const QString &message) { qWarning("store: %s", qPrintable(message)); });
    }
};

struct AddressRow { QString setting, host; int port; QString user, database, shown; };

} // namespace

class TestShared : public QObject {
    Q_OBJECT

    std::unique_ptr<PostgresServer> server;
    FixedClock clock;
    int databases = 0;

    QString freshDatabase() { return server->createDatabase(QStringLiteral("room%1").arg(++databases)); }

private slots:
    void initTestCase()
    {
        server = std::make_unique<PostgresServer>();
        if (!server->isRunning())
            QSKIP(qPrintable(QStringLiteral("no PostgreSQL server to test with: ") + server->whyNot()));
    }

    void addresses_data()
    {
        QTest::addColumn<AddressRow>("row");
        QTest::newRow("full")
            << AddressRow{"postgresql://desk:s3cret@db.room.lan:5433/tavlo", "db.room.lan", 5433, "desk", "tavlo",
                          "postgresql://desk@db.room.lan:5433/tavlo"};
        QTest::newRow("short scheme, defaults") << AddressRow{"postgres://db/tavlo", "db", -1, "", "tavlo", "postgresql://db/tavlo"};
        QTest::newRow("socket folder")
            << AddressRow{"postgresql://tavlo@%2Fvar%2Frun%2Fpostgresql/room", "/var/run/postgresql", -1, "tavlo", "room",
                          "postgresql://tavlo@/room?host=/var/run/postgresql"};
        QTest::newRow("parameters")
            << AddressRow{"postgresql:///room?host=/tmp&port=5999&user=ann&sslmode=require", "/tmp", 5999, "ann", "room",
                          "postgresql://ann@/room?host=/tmp&port=5999"};
        QTest::newRow("IPv6") << AddressRow{"postgresql://[::1]:6000/x", "::1", 6000, "", "x", "postgresql://[::1]:6000/x"};
    }

    void addresses()
    {
        QFETCH(AddressRow, row);
        const auto &[setting, host, port, user, database, shown] = row;
        const DatabaseAddress address = DatabaseAddress::parse(setting);
        QVERIFY(address.isServer());
        QCOMPARE(address.host, host);
        QCOMPARE(address.port, port);
        QCOMPARE(address.user, user);
        QCOMPARE(address.database, database);
        QCOMPARE(address.shown(), shown);
        QVERIFY(address.options.contains(QStringLiteral("connect_timeout=")));
        QVERIFY(!DatabaseAddress::parse(QStringLiteral("/srv/postgresql/TAVLO.mdb")).isServer());
    }

    // A connection test says in plain words what is wrong.
    void connectionProblems()
    {
        const QString good = freshDatabase();
        const QString socket = good.section(u'@', 1).section(u':', 0, 0);
        const QList<std::pair<QString, QString>> rows{
            {good, {}},
            {QString(good).replace(QStringLiteral("/room"), QStringLiteral("/nosuch")), QStringLiteral("no database named \"nosuch")},
            {QString(good).replace(QStringLiteral("//tavlo@"), QStringLiteral("//nobody@")), QStringLiteral("no user named \"nobody\"")},
            {QString(good).replace(socket, socket + QStringLiteral("gone")), QStringLiteral("Nothing answers")},
            {QStringLiteral("postgresql://127.0.0.1:1/tavlo"), QStringLiteral("Nothing answers at 127.0.0.1")},
            {QStringLiteral("postgresql://db.invalid/tavlo"), QStringLiteral("No computer named \"db.invalid\"")},
            {QStringLiteral("postgresql://db:port/tavlo"), QStringLiteral("port")},
            {QStringLiteral("postgresql://db"), QStringLiteral("names no database")},
        };
        for (const auto &[setting, words] : rows) {
            const QString problem = connectionProblem(setting);
            QVERIFY2(words.isEmpty() ? problem.isEmpty() : problem.contains(words), qPrintable(setting + u' ' + problem));
        }
    }

    // Two desks on one database make, undo and redo changes at random. After each, both show what
    // a desk reading the room afresh shows (after a command, what a plain list kept here holds),
    // each learning of the other's changes by itself within a second; an undo or redo lands or is
    // refused, never a store failure; and each desk offers to undo and redo what its own history
    // in the database says.
    void twoDesksAtRandom()
    {
        const QString address = freshDatabase();
        Desk a(address, clock, QStringLiteral("podium"));
        Desk b(address, clock, QStringLiteral("cage"));
        Desk reader(address, clock, QStringLiteral("reader"));
        QVERIFY(a.room.load() && b.room.load());
        QSignalSpy failedA(&a.room, &Room::storeFailed), failedB(&b.room, &Room::storeFailed);
        QSignalSpy refusedA(&a.room, &Room::commandRefused), refusedB(&b.room, &Room::commandRefused);
        RandomCommands commands({&a.room, &b.room}, 2718);
        QRandomGenerator random(2718);
        int steps = 0;
        for (int step = 0; step < 500; ++step) {
            Desk &desk = random.bounded(2) ? a : b;
            const quint32 what = random.bounded(10);
            if (what < 5)
                QVERIFY(commands.step());
            else
                steps += int(what < 8 ? desk.room.undo() : desk.room.redo());
            QVERIFY(reader.room.load());
            if (what < 5)
                QCOMPARE(contentsOf(reader.room), commands.expected());
            QTRY_COMPARE_WITH_TIMEOUT(contentsOf(a.room), contentsOf(reader.room), 1000);
            QTRY_COMPARE_WITH_TIMEOUT(contentsOf(b.room), contentsOf(reader.room), 1000);
            commands.follow(reader.room);
            for (Desk *d : {&a, &b}) {
                Room again(reader.store, clock, {.id = d == &a ? QStringLiteral("podium") : QStringLiteral("cage")});
                QVERIFY(again.load());
                QCOMPARE(d->room.undoText(), again.undoText());
                QCOMPARE(d->room.redoText(), again.redoText());
            }
        }
        QCOMPARE(failedA.size() + failedB.size(), 0);
        QVERIFY(refusedA.size() + refusedB.size() > 5);
        QVERIFY(steps > 100 && !reader.room.canUndo());
    }

    // A room's database from before calls is brought up to date in place by the first desk that
    // opens it: its lists stay, and the floor's commands work at once.
    void upgradeOfAnOlderRoom()
    {
        const QString address = freshDatabase();
        {
            Desk old(address, clock, QStringLiteral("old"));
            QVERIFY(old.room.load());
            QVERIFY(old.room.addPlayer(*old.room.addGame(QStringLiteral("Poker")), QStringLiteral("Ann")));
            QSqlQuery query(old.store.database());
            for (const char *statement : {"DROP INDEX list_content_by_person", "DROP INDEX list_content_by_list",
                                          "CREATE INDEX list_content_by_list ON list_content (list_id, listbox_order)",
                                          "ALTER TABLE lists DROP COLUMN interest",
                                          "ALTER TABLE list_content DROP COLUMN called_at, DROP COLUMN call_seconds, "
                                          "DROP COLUMN away_since, DROP COLUMN person_id"})
                QVERIFY2(query.exec(QString::fromLatin1(statement)), statement);
        }
        Desk a(address, clock, QStringLiteral("podium"));
        QVERIFY(a.room.load());
        const Game poker = a.room.games().value(0);
        QCOMPARE(contentsOf(a.room), QStringList{"Poker:Ann"});
        QVERIFY(a.room.callPlayer(poker.id, poker.players[0].id) && a.room.setInterest(poker.id, true));
        Desk b(address, clock, QStringLiteral("cage"));
        QVERIFY(b.room.load());
        QCOMPARE(contentsOf(b.room), QStringList{"Poker?:Ann!"});
        // A move rewrites no index of the order; a player on one list is in no persons' index.
        QSqlQuery index(b.store.database());
        QVERIFY(index.exec(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname LIKE 'list_content_by_%' ORDER BY indexname")));
        QVERIFY(index.next());
        QVERIFY2(!index.value(0).toString().contains(QLatin1String("listbox_order")), qPrintable(index.value(0).toString()));
        QVERIFY(index.next());
        QVERIFY2(index.value(0).toString().contains(QLatin1String("WHERE (person_id IS NOT NULL)")), qPrintable(index.value(0).toString()));
    }

    // A call made at one desk counts down at another from the start the first recorded, even on
    // a clock that runs ahead; when it runs out there, the first desk, which still shows the
    // call, finds it gone and quietly shows the room as it is.
    void twoDesksShareACountdown()
    {
        const QString address = freshDatabase();
        FixedClock ahead(clock.now().addSecs(7));
        Desk a(address, clock, QStringLiteral("podium"));
        Desk b(address, ahead, QStringLiteral("cage"));
        QVERIFY(a.room.load());
        const qint64 game = *a.room.addGame(QStringLiteral("Poker"));
        const qint64 ann = *a.room.addPlayer(game, QStringLiteral("Ann"));
        QVERIFY(*a.room.addPlayer(game, QStringLiteral("Ben")) && b.room.load());
        QVERIFY(a.room.callPlayer(game, ann));
        QTRY_VERIFY_WITH_TIMEOUT(b.room.games()[0].players[0].state.isCalled(), 1000);
        QCOMPARE(b.room.games()[0].players[0].state, a.room.games()[0].players[0].state);
        QSignalSpy refused(&a.room, &Room::commandRefused), failed(&a.room, &Room::storeFailed);
        clock.advance(293'000);
        ahead.advance(293'000);
        QCOMPARE(a.room.expireCalls(), 0);
        QCOMPARE(b.room.expireCalls(), 1);
        clock.advance(7'000);
        QCOMPARE(a.room.expireCalls(), 0);
        QCOMPARE(contentsOf(a.room), QStringList{"Poker:Ben,Ann"});
        QCOMPARE(refused.size() + failed.size(), 0);
        QVERIFY(!a.room.undoText().contains(QLatin1String("no-show")));
        QVERIFY(b.room.undo());
        QTRY_COMPARE_WITH_TIMEOUT(contentsOf(a.room), QStringList{"Poker:Ann!,Ben"}, 1000);
    }

    // Two desks adding to one list at the same moment both land, in the order they committed,
    // with whole positions.
    void simultaneousAdds()
    {
        const QString address = freshDatabase();
        qint64 game = 0;
        {
            Desk setup(address, clock, QStringLiteral("setup"));
            QVERIFY(setup.room.load());
            game = *setup.room.addGame(QStringLiteral("Poker"));
        }
        const auto addMany = [&](const QString &desk) {
            Desk d(address, clock, desk);
            if (!d.room.load())
                return;
            for (int i = 0; i < 40; ++i)
                d.room.addPlayer(game, QStringLiteral("%1 %2").arg(desk).arg(i));
        };
        std::unique_ptr<QThread> first(QThread::create(addMany, QStringLiteral("A")));
        std::unique_ptr<QThread> second(QThread::create(addMany, QStringLiteral("B")));
        first->start();
        second->start();
        QVERIFY(first->wait(60000) && second->wait(60000));
        WaitingListStore store(address);
        store.open();
        const QList<PlayerRecord> players = store.readPlayers(game);
        QCOMPARE(players.size(), 80);
        for (qsizetype i = 1; i < players.size(); ++i)
            QVERIFY2(players[i - 1].id < players[i].id, "positions follow the order of commit");
        int a = 0, b = 0;
        for (const PlayerRecord &player : players)
            QCOMPARE(player.name, player.name.startsWith(u'A') ? QStringLiteral("A %1").arg(a++) : QStringLiteral("B %1").arg(b++));
    }

    // A desk that acts on a player another desk has just removed is told so, and shows the room
    // as it is.
    void actingOnWhatAnotherDeskRemoved()
    {
        const QString address = freshDatabase();
        Desk a(address, clock, QStringLiteral("podium"));
        Desk b(address, clock, QStringLiteral("cage"));
        QVERIFY(a.room.load());
        const qint64 game = *a.room.addGame(QStringLiteral("Poker"));
        const qint64 ben = *a.room.addPlayer(game, QStringLiteral("Ben"));
        QVERIFY(b.room.load());
        QVERIFY(b.room.updatePlayer(game, ben, QStringLiteral("Ben<star>")));
        QVERIFY(a.room.deletePlayer(game, ben));
        // b has not heard of the delete yet when its operator acts.
        QSignalSpy refused(&b.room, &Room::commandRefused);
        QSignalSpy failed(&b.room, &Room::storeFailed);
        QVERIFY(!b.room.movePlayerToTop(game, ben));
        QCOMPARE(refused.size(), 1);
        QVERIFY(refused[0][0].toString().contains(QStringLiteral("Another desk")));
        QCOMPARE(contentsOf(b.room), QStringList{"Poker:"});
        QCOMPARE(failed.size(), 0);
    }

    // The server going away mid-run is said plainly: a command fails (the console ends), an undo
    // is refused; nothing is half-written.
    void serverGoesAway()
    {
        PostgresServer own;
        if (!own.isRunning())
            QSKIP(qPrintable(own.whyNot()));
        const QString address = own.createDatabase(QStringLiteral("room"));
        Desk a(address, clock, QStringLiteral("podium"));
        QVERIFY(a.room.load());
        const qint64 game = *a.room.addGame(QStringLiteral("Poker"));
        own.kill();
        QSignalSpy failed(&a.room, &Room::storeFailed), refused(&a.room, &Room::commandRefused);
        const QString lost = QStringLiteral("The connection to the database server was lost, so nothing of this change was saved.");
        QVERIFY(!a.room.addPlayer(game, QStringLiteral("Lost")));
        QVERIFY(!a.room.undo());
        QVERIFY(!a.room.renameGame(game, QStringLiteral("Lost")));
        QCOMPARE(failed, QList<QVariantList>({{lost}, {lost}}));
        QCOMPARE(refused, QList<QVariantList>{{lost}});
        QCOMPARE(a.room.undoText(), QStringLiteral("Undo add of game Poker"));
        QCOMPARE(contentsOf(a.room), QStringList{"Poker:"});
    }
};

QTEST_GUILESS_MAIN(TestShared)
#include "tst_shared.moc"
