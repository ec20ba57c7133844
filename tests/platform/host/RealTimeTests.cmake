set_tests_properties(DiskAudio.TunesSoundAtTheirFrequenciesForOneTickEach
                     DiskAudio.TheLastNoteSoundsWholeThoughTheSpeakerGoesAtOnce
                     DiskAudio.SilenceClosesTheDeviceAndTheNextTuneSoundsWholeFromItsFirstNote
                     BinarySound.BothTunesSoundAtTheirFrequenciesEveryNoteForItsTick
                     PROPERTIES RUN_SERIAL TRUE)
