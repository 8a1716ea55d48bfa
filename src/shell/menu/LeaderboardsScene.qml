import Tavimo.Shell
import Tavimo.Theme

PlaceholderPage {
    manager: leaderboardsManager
    tab: "Ranks"
    title: "Leaderboards"
    picture: Theme.picture("leaderboards")
    text: "There is no class leaderboard yet. Until there is, every live quiz has a ranking of its own."

    LeaderboardsManager { id: leaderboardsManager }
}
