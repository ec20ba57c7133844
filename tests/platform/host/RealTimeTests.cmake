set_tests_properties(DiskAudio.EveryNoteLastsItsTickHoweverLateTheProgramWakesForIt
                     DiskAudio.TheLastNoteSoundsWholeThoughTheSpeakerGoesAtOnce
                     DiskAudio.SilenceClosesTheDeviceAndTheNextTuneSoundsWholeFromItsFirstNote
                     BinarySound.EveryNoteLastsItsTickTheFirstIncludedIdleAndWithEveryCoreBusy
                     WindowProgram.EveryNoteLastsItsTickTheFirstIncludedIdleAndWithEveryCoreBusy
                     PROPERTIES RUN_SERIAL TRUE)
