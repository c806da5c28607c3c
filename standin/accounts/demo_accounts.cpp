/*
 * Holds three fixed demo people and creates their accounts at different stages of setup: one
 * complete with a profile, one unverified, one verified with little filled in. Each is first
 * created through Accounts and then adjusted through its directory.
 */
#include "accounts/demo_accounts.h"

#include "accounts/accounts.h"

namespace velmora::standin {

// Built at the first call and kept until the program ends, so callers may hold the reference.
const DemoAccount& verifiedDemoAccount()
{
    static const DemoAccount account{"amara@velmora.test", "Velmora-demo-2024", "Amara Ndiaye"};
    return account;
}

const DemoAccount& unverifiedDemoAccount()
{
    static const DemoAccount account{"louis@velmora.test", "Velmora-new-2024", "Louis Martin"};
    return account;
}

const DemoAccount& newcomerDemoAccount()
{
    static const DemoAccount account{"noor@velmora.test", "Velmora-newcomer-2024", "Noor Diallo"};
    return account;
}

void seedDemoAccounts(Accounts& accounts)
{
    // Finding either of these two logins is enough to leave the whole set alone.
    if (accounts.credentials.byLogin(verifiedDemoAccount().email)
        || accounts.credentials.byLogin(unverifiedDemoAccount().email)) {
        return;
    }
    const DemoAccount& amara = verifiedDemoAccount();
    // NewAccount takes the name before the password, DemoAccount the other way round; swapped,
    // they would still compile.
    const AccountIds done = accounts.create({amara.email, amara.name, amara.password, true, std::nullopt});
    Json partner{{"prefered_name", "Amara"}, {"phone", "+237 6 71 23 45 67"}, {"researcher_type", "student"},
                 {"academic_level", "masters"}};
    // Country and program are set only if their records exist, so reference data has to be loaded
    // before seeding.
    if (const auto country = accounts.directory.countryIdByCode("CM")) {
        partner["country_id"] = *country;
    }
    if (const auto program = accounts.directory.firstProgram()) {
        partner["program_id"] = *program;
    }
    accounts.directory.update(done.uid, Json{{"tz", "Africa/Douala"}, {"account_setup_completed", true}}, partner);

    const DemoAccount& louis = unverifiedDemoAccount();
    const AccountIds fresh = accounts.create({louis.email, louis.name, louis.password, false, std::nullopt});
    // The empty partner map leaves the partner as created, and "account_setup_completed" keeps its
    // initial false.
    accounts.directory.update(fresh.uid, Json{{"lang", "fr_FR"}, {"tz", "Europe/Paris"}}, Json::object());

    const DemoAccount& noor = newcomerDemoAccount();
    const AccountIds newcomer = accounts.create({noor.email, noor.name, noor.password, true, std::nullopt});
    accounts.directory.update(newcomer.uid, Json{{"tz", "Africa/Dakar"}, {"account_setup_completed", true}},
                              Json{{"prefered_name", "Noor"}, {"researcher_type", "student"}});
}

} // namespace velmora::standin
