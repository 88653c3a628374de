# Read by CTest after the discovered tests: the longest tests start first, so that on two
# cores they do not run alone at the end (CTest learns the costs after a first run, but a
# fresh build directory has none). Seconds measured on two cores; a name
# that is not there (renamed) is ignored.
foreach(entry
    "ScreenShots.EachScreenShowsItsOwnElements=51"
    "TourAndFullRun.TheTourWritesItsPicturesAndLeavesThePlayersStoreAlone=41"
    "TourAndFullRun.TheTourTakesTheShopPicturesOnAUsedDataFolder=40"
    "TourAndFullRun.AFullRunVisitsTheBookTheCountriesAndTheSettingsBetweenGames=13"
    "GameRun.ABotRunCountsItsInterstitialsAndEveryLineCarriesItsCredit=6"
    "GameRun.OnSixtyFourKilobytesTheBalanceIsTheSumOfTheRewards=6")
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endforeach()
