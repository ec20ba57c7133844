set_tests_properties(DiskAudio.EveryNoteLastsItsTickHoweverLateTheProgramWakesForIt
                     DiskAudio.TheLastNoteSoundsWholeThoughTheSpeakerGoesAtOnce
                     DiskAudio.SilenceClosesTheDeviceAndTheNextTuneSoundsWholeFromItsFirstNote
                     BinarySound.BothTunesSoundAtTheirFrequenciesEveryNoteForItsTick
                     PROPERTIES RUN_SERIAL TRUE)
